#!/usr/bin/env python3
"""Loads the steps' HTML pages in headless Chromium and checks each as its reader sees it.

For every page NAME.html, read back from the live page, in a viewport 1024 pixels wide:
  - its tables are the matrices of the text form of the same steps (NAME.txt beside it), in the
    same order, with the same values in the same cells and the bar before the same column;
  - each matrix is drawn in brackets: every row opens and closes with an empty cell whose outer
    border is drawn, with the ticks on the first row's top and the last row's bottom;
  - no script error and no console error is raised while it loads;
  - no element but a matrix's own scroll box is wider than the viewport, and the page does not
    scroll sideways. Pages given with --wide must hold a matrix wider than its box, so that the
    box is seen to take it.

The browser is driven through its DevTools protocol over --remote-debugging-pipe: commands go in
on file descriptor 3 and answers come out on 4, each a JSON text ended by a NUL byte. One browser
loads every page, and then copies of the first page (and of the first wide page) broken on
purpose, one way each, which must fail: every check is seen to be able to fail. Exits 0 when
every page passes and every broken copy fails, 1 with each fault named otherwise.
"""

import argparse
import fcntl
import json
import os
import pathlib
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

# Seconds for the browser to answer any one command or to load a page: generous, since the
# machine may be busy with builds and other tests.
ANSWER_TIMEOUT = 60.0
VIEWPORT = {"width": 1024, "height": 768}


class BrowserError(Exception):
    pass


def high_descriptor(fd):
    """The same pipe end above the standard descriptors and 3 and 4, closed on exec."""
    moved = fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10)
    os.close(fd)
    return moved


class Browser:
    def __init__(self, chromium, folder):
        to_browser, self._commands = (high_descriptor(fd) for fd in os.pipe())
        self._answers, from_browser = (high_descriptor(fd) for fd in os.pipe())

        def place_pipe():  # in the child: the two ends where the pipe mode looks for them
            os.dup2(to_browser, 3)
            os.dup2(from_browser, 4)

        arguments = [
            chromium, "--headless", "--remote-debugging-pipe",
            "--user-data-dir=" + str(folder / "profile"),
            "--window-size=%d,%d" % (VIEWPORT["width"], VIEWPORT["height"]), "--disable-gpu",
            "--no-first-run", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--disable-quic", "--disable-extensions", "about:blank",
        ]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")  # Chromium refuses to start as root without it
        self.log_path = folder / "chromium.log"
        with open(self.log_path, "wb") as log:
            self._process = subprocess.Popen(arguments, stdin=subprocess.DEVNULL, stdout=log,
                                             stderr=subprocess.STDOUT, close_fds=False,
                                             preexec_fn=place_pipe)
        os.close(to_browser)
        os.close(from_browser)
        self._buffer = b""
        self._next_id = 0
        self.events = []

    def close(self):
        try:
            self._send("Browser.close", {}, None)
            self._process.wait(timeout=ANSWER_TIMEOUT)
        except (BrowserError, OSError, subprocess.TimeoutExpired):
            self._process.kill()
            self._process.wait()
        os.close(self._commands)
        os.close(self._answers)

    def _send(self, method, params, session):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self._commands, data):]
        return self._next_id

    def _receive(self, deadline, what):
        """The next message, or BrowserError when none comes by the deadline."""
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("no answer from the browser within %d s to %s"
                                   % (ANSWER_TIMEOUT, what))
            ready, _, _ = select.select([self._answers], [], [], left)
            if ready:
                chunk = os.read(self._answers, 1 << 16)
                if not chunk:
                    raise BrowserError("the browser closed its pipe (ended?) waiting for " + what)
                self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=None):
        """Sends a command and waits for its answer, keeping the events that come before it."""
        sent = self._send(method, params or {}, session)
        deadline = time.monotonic() + ANSWER_TIMEOUT
        while True:
            message = self._receive(deadline, method)
            if message.get("id") == sent:
                if "error" in message:
                    raise BrowserError("%s failed: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def wait_for_event(self, method, session):
        deadline = time.monotonic() + ANSWER_TIMEOUT
        while True:
            for event in self.events:
                if event["method"] == method and event.get("sessionId") == session:
                    return event
            message = self._receive(deadline, method)
            if "method" in message:
                self.events.append(message)


# Runs in the page: everything the checks need, read from the live document as laid out.
READ_PAGE = r"""(() => {
  const viewport = document.documentElement.clientWidth;
  const drawn = (style, side) =>
    style["border" + side + "Style"] !== "none" && parseFloat(style["border" + side + "Width"]) > 0;
  const describe = (e) => e.tagName.toLowerCase() + (e.className ? "." + e.className : "") +
    " \"" + (e.textContent || "").replace(/\s+/g, " ").trim().slice(0, 40) + "\"";
  const matrices = [...document.querySelectorAll("table")].map((table) => {
    const faults = [];
    const rows = [...table.rows].map((row, i, all) => {
      const cells = [...row.cells];
      const open = cells[0], close = cells[cells.length - 1];
      const isBracket = (cell, kind) => cell && cell.className.split("-")[0] === kind;
      if (!isBracket(open, "open") || !isBracket(close, "close")) {
        faults.push("row " + (i + 1) + " does not open and close with a bracket cell");
        return {values: cells.map((c) => c.textContent), bar: -1};
      }
      for (const [cell, side] of [[open, "Left"], [close, "Right"]]) {
        const style = getComputedStyle(cell);
        // The outer side on every row, the ticks on the first row's top and the last's bottom.
        const edges = [[side, true], ["Top", i === 0], ["Bottom", i === all.length - 1]];
        for (const [edge, wanted] of edges) {
          if (drawn(style, edge) !== wanted)
            faults.push("row " + (i + 1) + ": " + (wanted ? "no " : "a ") + edge.toLowerCase() +
                        " border on its " + cell.className + " bracket");
        }
        if (cell.textContent !== "") faults.push("row " + (i + 1) + ": a bracket cell holds text");
      }
      const values = cells.slice(1, -1);
      for (const cell of values) {
        const box = cell.getBoundingClientRect();
        if (box.width <= 0 || box.height <= 0)
          faults.push("a value cell is not shown: " + describe(cell));
      }
      const bars = values.filter((c) => drawn(getComputedStyle(c), "Left"));
      return {values: values.map((c) => c.textContent),
              bar: bars.length === 1 ? values.indexOf(bars[0]) : -bars.length - 1};
    });
    const box = table.parentElement;
    const isBox = box.className === "matrix-box" && box.children.length === 1;
    if (!isBox) faults.push("the table is not alone in a matrix-box");
    return {rows, faults, scrolls: isBox && box.scrollWidth > box.clientWidth};
  });
  const wide = [];
  for (const e of [document.documentElement, ...document.documentElement.querySelectorAll("*")]) {
    const box = e.closest("div.matrix-box");
    if (box && box !== e) continue;  // inside a matrix's own scroll box, which clips it
    const rect = e.getBoundingClientRect();
    const overflowing = rect.left < -0.5 || rect.right > viewport + 0.5 ||
                        (box !== e && e.scrollWidth > viewport);
    if (overflowing) wide.push(describe(e) + " spans " + Math.round(rect.left) + " to " +
                               Math.round(rect.right) + ", " + e.scrollWidth + " wide in all");
  }
  return {viewport, pageWidth: document.documentElement.scrollWidth, matrices, wide};
})()"""


def text_matrices(text):
    """The matrices of the text form: its lines "  [ a  b | c ]", consecutive ones one matrix."""
    matrices, current = [], []
    for line in text.splitlines():
        if line.startswith("  [") and line.endswith(" ]"):
            left, bar, right = line[3:-2].partition(" | ")
            current.append({"values": left.split() + right.split(),
                            "bar": len(left.split()) if bar else -1})
        elif current:
            matrices.append(current)
            current = []
    if current:
        matrices.append(current)
    return matrices


ERROR_EVENTS = {
    "Runtime.exceptionThrown": lambda p: p["exceptionDetails"].get("exception", {}).get(
        "description", p["exceptionDetails"].get("text")),
    "Runtime.consoleAPICalled": lambda p: p["type"] in ("error", "assert") and " ".join(
        str(a.get("value", a.get("description", ""))) for a in p["args"]),
    "Log.entryAdded": lambda p: p["entry"]["level"] == "error" and p["entry"]["text"],
    "Inspector.targetCrashed": lambda p: "the page crashed",
}


def load(browser, session, page):
    """The page as READ_PAGE reads it once loaded, and the errors raised while it loaded."""
    browser.events.clear()
    navigated = browser.call("Page.navigate", {"url": page.resolve().as_uri()}, session)
    if navigated.get("errorText"):
        raise BrowserError("cannot load %s: %s" % (page, navigated["errorText"]))
    browser.wait_for_event("Page.loadEventFired", session)
    evaluated = browser.call("Runtime.evaluate", {"expression": READ_PAGE, "returnByValue": True},
                             session)
    if "exceptionDetails" in evaluated:
        raise BrowserError("reading %s failed: %s" % (page, evaluated["exceptionDetails"]))
    errors = []
    for event in browser.events:
        said = ERROR_EVENTS.get(event["method"], lambda p: None)(event.get("params", {}))
        if said:
            errors.append("%s: %s" % (event["method"], said))
    return evaluated["result"]["value"], errors


def faults_of(page, shown, errors, wide):
    """Every way the page as shown differs from what it must show."""
    faults = list(errors)
    expected = text_matrices(page.with_suffix(".txt").read_text(encoding="utf-8"))
    if not expected:
        faults.append("its text form %s shows no matrix to compare with" % page.with_suffix(".txt"))
    matrices = shown["matrices"]
    if len(matrices) != len(expected):
        faults.append("%d tables on the page, %d matrices in the text form"
                      % (len(matrices), len(expected)))
    for k, (table, rows) in enumerate(zip(matrices, expected), 1):
        faults += ["matrix %d: %s" % (k, fault) for fault in table["faults"]]
        if [r["values"] for r in table["rows"]] != [r["values"] for r in rows]:
            faults.append("matrix %d shows %s, the text form %s" % (
                k, [r["values"] for r in table["rows"]], [r["values"] for r in rows]))
        if [r["bar"] for r in table["rows"]] != [r["bar"] for r in rows]:
            faults.append("matrix %d has its bar before cells %s, the text form before %s" % (
                k, [r["bar"] for r in table["rows"]], [r["bar"] for r in rows]))
    faults += ["wider than the %d-pixel viewport: %s" % (shown["viewport"], w)
               for w in shown["wide"]]
    if shown["pageWidth"] > shown["viewport"]:
        faults.append("the page scrolls sideways: %d pixels wide" % shown["pageWidth"])
    if wide and not any(table["scrolls"] for table in matrices):
        faults.append("no matrix is wider than its box, which a wide page's must be")
    return faults


# Pages broken on purpose, each in one way the check must catch, made from the first page of the
# run (the first wide page where told): what is broken, whether it is made from a wide page and
# whether it is checked as one, the pattern and what replaces its first match (None: the page
# as it is), and words of the fault it must raise. They show that each check can fail.
BROKEN_PAGES = [
    ("a changed value", False, False, r"<td>([^<]*)</td>", r"<td>\g<1>1</td>", "matrix 1 shows"),
    ("a matrix left out", False, False, r'<div class="matrix-box">.*?</div>\n', "",
     "tables on the page"),
    ("no bar", False, False, r'<td class="b">', "<td>", "has its bar before"),
    ("two vertical lines instead of brackets", False, False,
     r'<td class="(open|close)[a-z-]*"></td>', "", "does not open and close with a bracket cell"),
    ("no ticks at the top", False, False, r"\{ border-top: [^}]*\}", "{ }", "no top border"),
    ("ticks inside a bracket", False, False, r"(?m)^\.open-top, ", ".open, .open-top, ",
     "a top border on its open bracket"),
    ("a script error", False, False, "</body>",
     '<script>throw new Error("broken");</script></body>', "Runtime.exceptionThrown"),
    ("a console error", False, False, "</body>",
     '<script>console.error("broken");</script></body>', "Runtime.consoleAPICalled"),
    ("an element too wide", False, False, "</body>", '<p style="width: 1100px">wide</p></body>',
     "wider than the"),
    ("a word too long", False, False, "</body>", "<p>%s</p></body>" % ("x" * 400),
     "wider than the"),
    ("a wide matrix out of its box", True, True, "overflow-x: auto; ", "", "scrolls sideways"),
    ("a narrow page taken for a wide one", False, True, None, None,
     "no matrix is wider than its box"),
]


class Checker:
    """One browser and one tab for every page, in the viewport the checks assume."""

    def __init__(self, browser, folder):
        self.folder = folder
        self.browser = browser
        self.failed = 0
        call = self.browser.call
        target = call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = call("Target.attachToTarget",
                            {"targetId": target, "flatten": True})["sessionId"]
        for method in ("Page.enable", "Runtime.enable", "Log.enable"):
            call(method, session=self.session)
        call("Emulation.setDeviceMetricsOverride",
             dict(VIEWPORT, deviceScaleFactor=1, mobile=False), self.session)

    def faults(self, page, wide):
        shown, errors = load(self.browser, self.session, page)
        return shown, faults_of(page, shown, errors, wide)

    def check(self, page, wide):
        shown, faults = self.faults(page, wide)
        if faults:
            self.failed += 1
            print("FAIL %s" % page, *("  " + f for f in faults), sep="\n")
        else:
            values = sum(len(r["values"]) for m in shown["matrices"] for r in m["rows"])
            print("ok   %s: %d matrices, %d values" % (page.name, len(shown["matrices"]), values))

    def check_caught(self, broken, page):
        """The page broken as told must fail with the fault named."""
        what, _, checked_as_wide, pattern, replacement, fault = broken
        source = page.read_text(encoding="utf-8")
        changed = source
        if pattern is not None:
            changed = re.sub(pattern, replacement, source, count=1, flags=re.DOTALL)
            if changed == source:
                self.failed += 1
                print("FAIL breaking %s by %s changes nothing" % (page.name, what))
                return
        copy = self.folder / ("broken-%d.html" % BROKEN_PAGES.index(broken))
        copy.write_text(changed, encoding="utf-8")
        shutil.copyfile(page.with_suffix(".txt"), copy.with_suffix(".txt"))
        _, faults = self.faults(copy, checked_as_wide)
        caught = [f for f in faults if fault in f]
        if caught:
            print("ok   %s with %s is caught: %s" % (page.name, what, caught[0][:100]))
        else:
            self.failed += 1
            print("FAIL %s with %s passes; its faults: %s" % (page.name, what, faults or "none"))


def check(chromium, pages, wide_pages):
    """Checks every page, then that each page broken on purpose fails: 0 when all is well."""
    with tempfile.TemporaryDirectory(prefix="gj-browser-") as folder:
        browser = Browser(chromium, pathlib.Path(folder))
        try:
            checker = Checker(browser, pathlib.Path(folder))
            for page in pages:
                checker.check(page, page in wide_pages)
            narrow = sorted(page for page in pages if page not in wide_pages)
            for broken in BROKEN_PAGES:
                made_from = sorted(wide_pages) if broken[1] else narrow
                if not made_from:
                    print("FAIL no page to break by %s" % broken[0])
                    return 1
                checker.check_caught(broken, made_from[0])
            return checker.failed
        except BrowserError as error:
            print("FAIL %s" % error)
            print("the browser's own messages (%s):" % browser.log_path)
            print(browser.log_path.read_text(errors="replace")[-4000:])
            return 1
        finally:
            browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--chromium", required=True, help="the browser to run")
    parser.add_argument("--pages", nargs="*", default=[], type=pathlib.Path,
                        help="pages to check, or folders whose .html pages to check")
    parser.add_argument("--wide", nargs="*", default=[], type=pathlib.Path,
                        help="pages that must also hold a matrix wider than its box")
    parser.add_argument("--write-wide", metavar="PROGRAM",
                        help="a program that writes the wide pages into the folder it is given")
    arguments = parser.parse_args()
    pages = []
    for given in arguments.pages:
        pages += sorted(given.glob("*.html")) if given.is_dir() else [given]
    with tempfile.TemporaryDirectory(prefix="gj-wide-pages-") as written:
        wide = list(arguments.wide)
        if arguments.write_wide:
            subprocess.run([arguments.write_wide, written], check=True, timeout=ANSWER_TIMEOUT)
            wide += sorted(pathlib.Path(written).glob("*.html"))
        pages += wide
        if not pages:
            print("FAIL no page to check")
            return 1
        return 1 if check(arguments.chromium, pages, set(wide)) else 0


if __name__ == "__main__":
    sys.exit(main())
