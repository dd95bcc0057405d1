"""The real program on a private X server and accessibility bus.

A Session starts Xvfb (on a display it picks itself), at-spi2-core's bus
launcher, and a copy of Torvane in a program folder of its own, beside
stand-ins for vcdimager and cdrecord, with Qt's AT-SPI bridge switched on.
Everything the tests see comes through pyatspi, as a screen reader sees it;
keys go through the accessibility registry's key synthesis.

Run inside a private D-Bus session (dbus-run-session).
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time

WAIT = 30.0  # seconds for anything to appear or change

pyatspi = None  # imported once the accessibility bus is up


def wait_for(condition, what, timeout=WAIT):
    """Polls until condition() returns something true and returns it."""
    end = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except Exception as error:  # the tree may change while it is read
            last_error = error
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for %s%s" % (what, " (%r)" % last_error if last_error else ""))
        time.sleep(0.05)


def _start_xvfb():
    """Starts an X server on the first free display. It listens only on the
    abstract socket: a file socket could be removed by another server of the
    same number that is just shutting down. It never resets: a server that
    resets when its last client leaves drops a client that connects during
    the reset (the next program started by the same test, say)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-nolisten", "unix",
         "-noreset"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
    return xvfb, ":" + number.decode().strip()


def _name_has_owner(name):
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                          GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, 5000, None)
    return reply.unpack()[0]


def _stop_group(process, grace=2.0):
    if process is None or process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()


class Desktop:
    """The private X server and accessibility bus. One per process: the
    accessibility library stays bound to the first bus it reaches."""

    def __init__(self):
        global pyatspi
        if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
            raise RuntimeError("run inside dbus-run-session")
        self.root = tempfile.mkdtemp(prefix="torvane-a11y.")
        runtime = os.path.join(self.root, "runtime")
        os.mkdir(runtime, 0o700)
        self.xvfb = self.launcher = None
        try:
            self.xvfb, display = _start_xvfb()
            # The bus launcher, and the registry it starts, must see the X
            # server: the registry synthesises keys there.
            os.environ["DISPLAY"] = display
            wait_for(lambda: subprocess.run(["xdotool", "getdisplaygeometry"], stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL, timeout=WAIT).returncode == 0,
                     "the X server %s to take clients" % display)
            os.environ["XDG_RUNTIME_DIR"] = runtime
            os.environ.pop("WAYLAND_DISPLAY", None)
            self.launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                             start_new_session=True)
            wait_for(lambda: _name_has_owner("org.a11y.Bus"), "the accessibility bus launcher")
            if pyatspi is None:
                import pyatspi as module
                pyatspi = module
        except BaseException:
            self.close()
            raise

    def close(self):
        _stop_group(self.launcher)
        _stop_group(self.xvfb)
        shutil.rmtree(self.root, ignore_errors=True)


class Session:
    """A program folder of its own on the desktop, and the program from it."""

    def __init__(self, desktop):
        self.root = tempfile.mkdtemp(prefix="session.", dir=desktop.root)
        self.folder = os.path.join(self.root, "program")
        os.mkdir(self.folder)
        self.work = os.path.join(self.root, "work")
        os.mkdir(self.work)
        self.program = None

    # --- the program -------------------------------------------------------------

    def install(self, source, name):
        """Copies a program into the program folder under the given name."""
        target = os.path.join(self.folder, name)
        shutil.copy2(source, target)
        return target

    def write(self, name, text):
        path = os.path.join(self.folder, name)
        with open(path, "w") as out:
            out.write(text)
        return path

    def read(self, name):
        path = os.path.join(self.folder, name)
        with open(path, "rb") as data:
            return data.read()

    def touch(self, name):
        open(os.path.join(self.folder, name), "a").close()

    def exists(self, name):
        return os.path.exists(os.path.join(self.folder, name))

    def start(self, program, path="/usr/bin:/bin"):
        """Starts the program folder's copy of Torvane and returns its
        accessible application."""
        env = dict(os.environ)
        env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", PATH=path,
                   LC_ALL="C.UTF-8")
        env.pop("QT_QPA_PLATFORMTHEME", None)
        env.pop("QT_STYLE_OVERRIDE", None)
        self.program = subprocess.Popen([program], cwd=self.work, env=env, start_new_session=True)

        def application():
            if self.program.poll() is not None:
                raise RuntimeError("Torvane ended with %s" % self.program.returncode)
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == self.program.pid:
                    return app
            return None

        self.app = wait_for(application, "Torvane on the accessibility bus")
        return self.app

    def close(self):
        _stop_group(self.program)
        shutil.rmtree(self.root, ignore_errors=True)

    # --- reading the tree ----------------------------------------------------------

    def window(self, role, name):
        """The program's top-level window of that role and name, once shown."""
        def find():
            for child in self.app:
                if child is not None and child.getRoleName() == role and child.name == name and \
                        child.getState().contains(pyatspi.STATE_SHOWING):
                    return child
            return None
        return wait_for(find, "the %s %r" % (role, name))

    def gone(self, role, name):
        def none_left():
            for child in self.app:
                if child is not None and child.getRoleName() == role and child.name == name:
                    return False
            return True
        wait_for(none_left, "the %s %r to close" % (role, name))


def descendants(acc):
    for child in acc:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_all(acc, role=None, name=None):
    return [c for c in descendants(acc) if (role is None or c.getRoleName() == role) and
            (name is None or c.name == name)]


def find(acc, role, name):
    """The one descendant of that role and name."""
    found = find_all(acc, role, name)
    if len(found) != 1:
        raise AssertionError("%d %s named %r in %r: %r" % (len(found), role, name, acc.name,
                                                          [(c.getRoleName(), c.name) for c in descendants(acc)]))
    return found[0]


def states(acc):
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def relation_targets(acc, relation):
    out = []
    for r in acc.getRelationSet():
        if r.getRelationType() == relation:
            out += [r.getTarget(i) for i in range(r.getNTargets())]
    return out


def text(acc):
    t = acc.queryText()
    return t.getText(0, t.characterCount)


def press(acc, action):
    """Runs an action of the accessible by its name ("Press", "Toggle", ...)."""
    actions = acc.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        raise AssertionError("%r offers %r, not %r" % (acc.name, names, action))
    actions.doAction(names.index(action))


def focused(acc):
    """The descendant that has the keyboard focus, or None."""
    for child in descendants(acc):
        if child.getState().contains(pyatspi.STATE_FOCUSED):
            return child
    return None


KEYS = {"Tab": 0xff09, "Return": 0xff0d, "space": 0x20, "Left": 0xff51, "Up": 0xff52, "Right": 0xff53,
        "Down": 0xff54, "Shift_L": 0xffe1, "Escape": 0xff1b}


def key(name):
    """Presses and releases a key, as the keyboard would."""
    pyatspi.Registry.generateKeyboardEvent(KEYS[name], None, pyatspi.KEY_SYM)


def shift_tab():
    """Shift+Tab: the Shift modifier held while Tab is pressed."""
    shift = 1  # ShiftMask
    pyatspi.Registry.generateKeyboardEvent(shift, None, pyatspi.KEY_LOCKMODIFIERS)
    try:
        key("Tab")
    finally:
        pyatspi.Registry.generateKeyboardEvent(shift, None, pyatspi.KEY_UNLOCKMODIFIERS)


def type_text(string):
    pyatspi.Registry.generateKeyboardEvent(0, string, pyatspi.KEY_STRING)


def focus_window(title):
    """Gives the X input focus to the window of that title, as a window
    manager does when the user switches to it (Xvfb runs without one)."""
    ids = subprocess.run(["xdotool", "search", "--sync", "--name", "^%s$" % title.replace(".", "\\.")],
                         check=True, capture_output=True, text=True, timeout=WAIT).stdout.split()
    for window in ids:
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=WAIT)
