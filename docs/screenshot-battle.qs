# Makes docs/screenshot-battle.png: theme 0 level 1 on easy, five towers built through taps.
# build/quillmere --headless --script docs/screenshot-battle.qs --data-dir "$(mktemp -d)"
frames 2
save set 1 0
save set 200 1
save set 4 0
loadout 1,2
goto battle
frames 2
seconds 4
tap 99 330
frames 1
tap 37 330
frames 1
tap 99 210
frames 1
tap 37 210
frames 1
tap 231 330
frames 1
tap 239 330
frames 1
tap 231 210
frames 1
tap 169 210
frames 1
tap 99 150
frames 1
tap 37 150
frames 1
seconds 14
screenshot docs/screenshot-battle.png

