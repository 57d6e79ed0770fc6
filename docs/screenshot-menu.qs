# Makes docs/screenshot-menu.png: the main menu in English on a fresh save.
# build/quillmere --headless --lang en --script docs/screenshot-menu.qs --data-dir "$(mktemp -d)"
frames 2
goto main
seconds 1
screenshot docs/screenshot-menu.png
