#!/usr/bin/env python3
"""The browser build in headless Chromium, driven as a player drives it: real mouse clicks on the
page's canvas, through the DevTools protocol over a pipe.

It serves build-web/ from 127.0.0.1, waits for the main menu and compares the canvas with the
native headless screenshot of the main menu, checks that sound starts after the first click,
turns the sound off and reloads the page to see the save kept in IndexedDB, clicks Play to reach
the theme choice, and then plays theme 0, level 0 on easy to a won battle with the taps the
balance bot's plain player found, replayed on the game's own frame clock.
"""

import argparse
import functools
import http.server
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

DESIGN_W, DESIGN_H = 800, 480


def log(text):
    print("browser-test: " + text, flush=True)


class Failure(Exception):
    pass


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".data": "application/octet-stream",
                             ".js": "text/javascript"})

    def log_message(self, *args):
        pass


class DevTools:
    """The DevTools protocol over --remote-debugging-pipe: JSON messages ended by a NUL byte."""

    def __init__(self, chromium, profile, extra):
        to_browser_read, self.to_browser = os.pipe()
        self.from_browser, from_browser_write = os.pipe()
        args = [chromium, "--headless", "--remote-debugging-pipe", "--no-first-run",
                "--no-default-browser-check", "--user-data-dir=" + profile,
                "--window-size=%d,%d" % (DESIGN_W, DESIGN_H), "--enable-unsafe-swiftshader",
                "--use-angle=swiftshader", "--hide-scrollbars", "--mute-audio"] + extra
        if os.geteuid() == 0:
            # Chromium's sandbox refuses to run as root; an ordinary user keeps it.
            args.append("--no-sandbox")
        args.append("about:blank")

        def plumb():
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)

        self.process = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=plumb,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.buffer = b""
        self.next_id = 0
        self.session = None
        self.console = []

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()

    def _read_message(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise Failure("Chromium closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._read_message()
            if reply.get("method") == "Runtime.consoleAPICalled":
                texts = [str(a.get("value", a.get("description", ""))) for a in reply["params"]["args"]]
                self.console.append(" ".join(texts))
            elif reply.get("method") == "Runtime.exceptionThrown":
                details = reply["params"]["exceptionDetails"]
                self.console.append("uncaught: " + str(details.get("exception", {}).get("description", details.get("text"))))
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failure("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise Failure("page script failed: %s (%s)" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")


class Page:
    def __init__(self, devtools, url):
        self.dt = devtools
        self.url = url
        target = devtools.call("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = devtools.call("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True},
                                 session=False)
        devtools.session = attached["sessionId"]
        devtools.call("Page.enable")
        devtools.call("Runtime.enable")
        devtools.call("Emulation.setDeviceMetricsOverride",
                      {"width": DESIGN_W, "height": DESIGN_H, "deviceScaleFactor": 1, "mobile": False})

    def open(self):
        self.dt.call("Page.navigate", {"url": self.url})

    def reload(self):
        self.dt.call("Page.reload", {"ignoreCache": False})

    def state(self):
        return self.dt.evaluate("(typeof Module !== 'undefined' && Module.calledRun && Module.gameState) ? "
                                "Module.gameState() : null")

    def tree(self):
        return self.dt.evaluate("Module.gameTree()")

    def wait_for(self, what, test, timeout=60):
        deadline = time.time() + timeout
        state = None
        while time.time() < deadline:
            state = self.state()
            if state is not None and test(state):
                return state
            time.sleep(0.05)
        raise Failure("timed out waiting for %s (last state: scene %s, frame %s)" % (
            what, state and state.get("scene"), state and state.get("frame")))

    def wait_scene(self, scene, timeout=60):
        return self.wait_for("the scene " + scene, lambda s: s.get("scene") == scene, timeout)

    def wait_frames(self, count):
        start = self.state()["frame"]
        return self.wait_for("%d frames" % count, lambda s: s["frame"] >= start + count,
                             timeout=30 + count / 20)

    def canvas_rect(self):
        return self.dt.evaluate("(function () { var r = document.getElementById('canvas')"
                                ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")

    def click_design(self, x, y):
        """A left click at design point (x, y), origin bottom-left, as a mouse on the page."""
        left, top, width, height = self.canvas_rect()
        page_x = left + x * width / DESIGN_W
        page_y = top + (DESIGN_H - y) * height / DESIGN_H
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.dt.call("Input.dispatchMouseEvent", {"type": kind, "x": page_x, "y": page_y,
                                                      "button": "left", "buttons": 1 if kind == "mousePressed" else 0,
                                                      "clickCount": 1})

    def touch_design(self, x, y):
        """A finger's tap at design point (x, y), as on a phone."""
        left, top, width, height = self.canvas_rect()
        point = {"x": left + x * width / DESIGN_W, "y": top + (DESIGN_H - y) * height / DESIGN_H, "id": 1}
        self.dt.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        self.dt.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def press(self, frame_name, touch=False):
        """Clicks (or touches) the centre of the shown picture named `frame_name`."""
        found = find_picture(self.tree(), frame_name)
        if not found:
            raise Failure("no shown picture %s on %s" % (frame_name, self.state()["scene"]))
        (self.touch_design if touch else self.click_design)(*found)

    def screenshot_canvas(self, path):
        left, top, width, height = self.canvas_rect()
        shot = self.dt.call("Page.captureScreenshot", {"format": "png", "clip": {
            "x": left, "y": top, "width": width, "height": height, "scale": DESIGN_W / width}})
        import base64
        with open(path, "wb") as out:
            out.write(base64.b64decode(shot["data"]))


def find_picture(node, frame_name, shown=True):
    """The world centre of the first shown node showing `frame_name`, or None."""
    if node is None:
        return None
    shown = shown and node.get("visible", True)
    if shown and node.get("frame") == frame_name:
        x = node["worldX"] + (0.5 - node.get("anchorX", 0.5)) * node.get("width", 0)
        y = node["worldY"] + (0.5 - node.get("anchorY", 0.5)) * node.get("height", 0)
        return x, y
    for child in node.get("children", []):
        found = find_picture(child, frame_name, shown)
        if found:
            return found
    return None


def run_native(program, work, script_text, name):
    path = os.path.join(work, name + ".txt")
    with open(path, "w") as script:
        script.write(script_text)
    data = os.path.join(work, "native-data-" + name)
    shutil.rmtree(data, ignore_errors=True)
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    return subprocess.run([program, "--headless", "--lang", "en", "--data-dir", data, "--script", path],
                          cwd=work, env=env, capture_output=True, text=True, timeout=600)


def battle_plan(bot, program, levels, work):
    """The taps that win theme 0, level 0 on easy, as the bot's plain player plays it (towers 1
    and 2, what a fresh save owns): the lines after "goto battle" of its script."""
    assets = os.path.join(os.path.dirname(program), "assets")
    result = subprocess.run([bot, "script", "0/0/easy", "plain", "1", "--assets", assets, "--levels", levels],
                            cwd=work, capture_output=True, text=True, timeout=900,
                            env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
    if result.returncode != 0 or "goto battle" not in result.stdout:
        raise Failure("the bot could not play theme 0 level 0: " + result.stderr[-2000:])
    lines = result.stdout.splitlines()
    return lines[lines.index("goto battle") + 1:]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--web", required=True, help="the folder with quillmere.html")
    parser.add_argument("--game", required=True, help="the native game, for the reference screenshot")
    parser.add_argument("--bot", help="the balance bot, whose plain player gives the battle's taps")
    parser.add_argument("--levels", help="the level designs (assets-src/levels)")
    parser.add_argument("--work", required=True)
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--tolerance", type=int, default=24)
    parser.add_argument("--pixels", type=int, default=4000)
    args = parser.parse_args()

    work = os.path.abspath(args.work)
    args.game = os.path.abspath(args.game)
    if args.bot:
        args.bot = os.path.abspath(args.bot)
        args.levels = os.path.abspath(args.levels)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    native_png = os.path.join(work, "native-menu.png")
    web_png = os.path.join(work, "web-menu.png")

    # The native main menu after one second, as the reference.
    native = run_native(args.game, work, "seconds 1\nexpect state /scene HelloWorld\nscreenshot %s\nquit\n"
                        % native_png, "reference")
    if native.returncode != 0:
        raise Failure("the native reference run failed: " + native.stdout + native.stderr)
    plan = battle_plan(args.bot, os.path.abspath(args.game), args.levels, work) if args.bot else None

    handler = functools.partial(QuietHandler, directory=os.path.abspath(args.web))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/quillmere.html?lang=en" % server.server_address[1]
    log("serving " + url)

    devtools = DevTools(args.chromium, os.path.join(work, "profile"), [])
    try:
        page = Page(devtools, url)
        page.open()
        state = page.wait_scene("HelloWorld", timeout=120)
        page.wait_frames(60)
        if state["missingAssets"]:
            raise Failure("the page misses assets: %s" % state["missingAssets"])

        # The canvas against the native screenshot.
        page.screenshot_canvas(web_png)
        compare = run_native(args.game, work, "expect images-equal %s %s %d %d\nquit\n" % (
            web_png, native_png, args.tolerance, args.pixels), "compare")
        log("canvas vs native main menu: " + (compare.stdout + compare.stderr).strip().replace("\n", " | "))
        if compare.returncode != 0:
            raise Failure("the canvas differs from the native main menu")

        # Sound waits for the first touch.
        before = devtools.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")
        page.press("main_sound_on.png")
        page.wait_frames(3)
        after = devtools.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")
        log("audio before the first click: %s, after: %s" % (before, after))
        if after != "running":
            raise Failure("the sound did not start after the first click (%s)" % after)

        # The click turned the sound off; the save reaches IndexedDB and survives a reload.
        page.wait_for("the sound off", lambda s: find_picture(page.tree(), "main_sound_off.png") is not None)
        saved = page.wait_for("the save synced", lambda s: True)["saveRaw"]
        page.wait_for("IndexedDB", lambda s: devtools.evaluate("Module.savesInFlight === 0 && "
                                                             "!Module.savesPending && Module.savesSynced > 0"))
        page.reload()
        time.sleep(0.5)
        state = page.wait_scene("HelloWorld", timeout=120)
        page.wait_frames(10)
        if state["saveRaw"] != saved:
            raise Failure("the save changed over a reload: %s, then %s" % (saved, state["saveRaw"]))
        if find_picture(page.tree(), "main_sound_off.png") is None:
            raise Failure("after a reload the sound is on again")
        log("the save survived a reload: %d keys" % len(saved))

        # Play, touched with a finger, leads to the theme choice.
        page.press("main_play_en.png", touch=True)
        page.wait_scene("ThemeChoose")
        page.wait_frames(30)
        page.screenshot_canvas(os.path.join(work, "web-theme-choice.png"))
        log("a touch on Play reached the theme choice")

        # Escape is Back: to the main menu, and Play again.
        for kind in ("keyDown", "keyUp"):
            devtools.call("Input.dispatchKeyEvent", {"type": kind, "key": "Escape", "code": "Escape",
                                                     "windowsVirtualKeyCode": 27, "nativeVirtualKeyCode": 27})
        page.wait_scene("HelloWorld")
        page.wait_frames(10)
        page.press("main_play_en.png")
        page.wait_scene("ThemeChoose")
        log("Escape went back to the main menu")
        host_lines = [line for line in devtools.console if "host call" in line]
        log("host calls on the console: %d (%s)" % (len(host_lines), host_lines[:1]))
        if not host_lines:
            raise Failure("the host calls were not logged to the console")

        if plan is not None:
            play_battle(page, plan)
            page.screenshot_canvas(os.path.join(work, "web-victory.png"))
    except Failure:
        log("the page's console, last lines:\n  " + "\n  ".join(devtools.console[-25:]))
        raise
    finally:
        devtools.close()
        server.shutdown()
    return 0


def play_battle(page, plan):
    """Clicks through the menus into theme 0, level 0 on easy and replays the bot's taps
    on the game's frame clock."""
    for picture, scene in (("mech_button_next_en.png", "LevelChoose"), ("lech_theme_0_level_0.png", "StoreScene"),
                           ("store_button_next_en.png", "TowerChoose"), ("twch_button_next_en.png", "DiffcultChoose"),
                           ("button_next_en.png", "BattleScene")):
        page.press(picture)
        page.wait_scene(scene)
    log("clicked into the battle")
    # The taps keep to the plan's own frame numbers, counted from the battle's first frame, so
    # the few frames each click takes to arrive do not add up over the level.
    target = page.state()["frame"]
    for line in plan:
        words = line.split()
        if not words or words[0] in ("#", "expect"):
            continue
        if words[0] == "frames":
            target += int(words[1])
        elif words[0] == "seconds":
            target += math.ceil(float(words[1]) * 60 - 1e-9)
        elif words[0] in ("press", "tap"):
            # A click reaches the game on the frame after it is sent.
            page.wait_for("frame %d" % (target - 1), lambda s, t=target - 1: s["frame"] >= t, timeout=60)
            if words[0] == "press":
                page.press(words[1])
            else:
                x, y = float(words[1]), float(words[2])
                if 0 <= x <= DESIGN_W and 0 <= y <= DESIGN_H:
                    page.click_design(x, y)
                # A tap below the screen only closes an open menu; a page has nothing there.
        state = page.state()
        if state["battle"] and state["battle"]["levelOver"]:
            break
    state = page.wait_for("the end of the battle", lambda s: s["battle"] and s["battle"]["levelOver"], timeout=180)
    lives = state["battle"]["lives"]
    if find_picture(page.tree(), "besc_level_ss_title_en.png") is None:
        raise Failure("the battle was lost (lives %s, towers %s)" % (lives, [(t["cell"], t["id"], t["level"]) for t in state["battle"]["towers"]]))
    log("won the battle through clicks with %s lives" % lives)


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        log("FAILED: %s" % failure)
        sys.exit(1)
