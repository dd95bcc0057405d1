"""Torvane as a screen reader and a keyboard-only user meet it: the real
program, its accessible tree read over AT-SPI, its buttons pressed through the
Action interface and its keys typed through the accessibility registry.

Run one case class inside a private D-Bus session:
    dbus-run-session -- /usr/bin/python3 atspi_test.py -v MainWindowTree
with TORVANE, TORVANE_FAKE_IMAGER and TORVANE_FAKE_RECORDER naming the
built programs.
"""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_session as at  # noqa: E402
from atspi_session import find, find_all, focused, key, press, shift_tab, states, text, type_text, wait_for  # noqa: E402

MAIN = "Torvane 1.02"
BURN = "Burn CUE/BIN"
CHECK1 = "use 2336 byte sectors for output"
CHECK2 = "update scan data offsets in video mpeg2 stream (broken svcd mode)"
RECORDERS = ["0,0,0   0) 'TORVANE ' 'FIRST           ' '1.00' Removable CD-ROM",
             "1,0,0   1) 'TORVANE ' 'SECOND          ' '1.00' Removable CD-ROM"]
SCAN_PLAN = "".join("out \\t%s\\t  %s\\n\n" % (r[:5], r[8:]) for r in RECORDERS)


def plan_line(line):
    return "out " + line.replace("\\", "\\\\") + "\\n\n"


DESKTOP = None


def setUpModule():
    global DESKTOP
    DESKTOP = at.Desktop()


def tearDownModule():
    if DESKTOP is not None:
        DESKTOP.close()


class ProgramCase(unittest.TestCase):
    """A fresh desktop, program folder and Torvane for every test."""

    recorder = True  # a stand-in cdrecord beside the program
    path = "/nonexistent"  # no real tool can be found through PATH

    def setUp(self):
        self.session = at.Session(DESKTOP)
        self.addCleanup(self.session.close)
        s = self.session
        self.program = s.install(os.environ["TORVANE"], "Torvane")
        s.install(os.environ["TORVANE_FAKE_IMAGER"], "vcdimager")
        s.write("script", "out vcdimager stand-in: writing the image\\n\nexit 0\n")
        if self.recorder:
            s.install(os.environ["TORVANE_FAKE_RECORDER"], "cdrecord")
            s.write("scan.plan", SCAN_PLAN)
        self.app = s.start(self.program, path=self.path)
        self.main = s.window("frame", MAIN)

    # --- helpers ------------------------------------------------------------------

    def named(self, role, name, within=None):
        return find(within or self.main, role, name)

    def log_text(self, window):
        return text(self.named("text", "Log", window))

    def wait_focus(self, window, role, name):
        def on_it():
            f = focused(window)
            return f is not None and f.getRoleName() == role and f.name == name
        wait_for(on_it, "the focus on the %s %r (it is on %r)" % (role, name, getattr(focused(window), "name", None)))

    def file_dialog(self):
        """The file dialog that the program shows, once it has the focus in
        its name box."""
        def shown():
            for child in self.app:
                if child is not None and child.getRoleName() == "dialog" and child.name not in (MAIN, BURN) and \
                        "active" in states(child):
                    box = find_all(child, "text", "File name:")
                    if box and "focused" in states(box[0]):
                        return child
            return None
        return wait_for(shown, "a file dialog with the focus in its name box")

    def choose_in_dialog(self, name):
        """Types the name into the shown file dialog and confirms with Enter."""
        dialog = self.file_dialog()
        type_text(name)
        box = find(dialog, "text", "File name:")
        wait_for(lambda: text(box) == name, "the typed name in the dialog")
        key("Return")
        wait_for(lambda: all(c is None or c.name != dialog.name or "showing" not in states(c) for c in self.app),
                 "the file dialog to close")

    def make_image(self, press_button, names, output, choose_options=lambda: None):
        """Makes an image of the clips `names` (made in the work folder) into
        `output` there: Add, Out and Make bin each pressed by
        press_button(caption), the names typed into the dialogs, the options
        chosen by choose_options() before Make bin. Returns the clips' paths
        and the arguments that the imager received."""
        work = self.session.work
        clips = [os.path.join(work, n) for n in names]
        for clip in clips:
            open(clip, "wb").close()

        press_button("Add")
        self.choose_in_dialog(" ".join('"%s"' % n for n in names))
        inputs = self.named("text", "MPEG Input file")
        wait_for(lambda: text(inputs) == " ".join('"%s"' % c for c in clips), "the input list")

        press_button("Out")
        self.choose_in_dialog(output)
        wait_for(lambda: text(self.named("text", "BIN Output file")) == os.path.join(work, output), "the output file")

        choose_options()
        press_button("Make bin")
        wait_for(lambda: self.log_text(self.main).splitlines()[-1:] == ["Finish"], "Finish in the log")
        self.assertEqual(self.log_text(self.main).splitlines(), ["vcdimager stand-in: writing the image", "Finish"])
        args = self.session.read("argv").split(b"\0")[:-1]
        for clip in clips:
            self.assertIn(clip.encode(), args)
        return clips, args

    def open_burn_window(self):
        press(self.named("push button", "Burn the bin"), "Press")
        return self.session.window("dialog", BURN)


class MainWindowTree(ProgramCase):
    def test_every_control_is_announced_by_its_role_and_name(self):
        w = self.main
        self.assertEqual(w.getRoleName(), "frame")

        group = self.named("panel", "Format")
        items = [(c.getRoleName(), c.name) for c in group]
        self.assertEqual(items, [("radio button", n) for n in ("VCD 1.1", "VCD 2.0", "SVCD", "HQVCD")])
        self.assertEqual([("checked" in states(c)) for c in group], [False, True, False, False])

        inputs = self.named("text", "MPEG Input file")
        self.assertIn("read only", states(inputs))
        self.assertEqual(inputs.description, "Support multiple mpg")
        output = self.named("text", "BIN Output file")
        self.assertNotIn("read only", states(output))
        label = self.named("text", "Label")
        self.assertEqual(text(label), "VideoCD")
        self.assertNotIn("read only", states(label))

        self.named("check box", CHECK1)
        self.named("check box", CHECK2)
        log = self.named("text", "Log")
        self.assertIn("multi line", states(log))
        for caption in ("Add", "Out", "Make bin", "Burn the bin", "Close"):
            self.assertIn("Press", _actions(self.named("push button", caption)))

        # Every focusable control has a name; no edit is announced as
        # "edit, blank".
        for c in at.descendants(w):
            if "focusable" in states(c) and "showing" in states(c):
                self.assertTrue(c.name.strip(), "%s without a name" % c.getRoleName())

    def test_labels_that_name_an_edit_are_tied_to_it(self):
        # A screen reader presents a label tied to its control as that
        # control's name, not as text of its own.
        for caption in ("MPEG Input file", "BIN Output file", "Label"):
            label = self.named("label", caption)
            edit = self.named("text", caption)
            self.assertEqual([t.name for t in at.relation_targets(label, at.pyatspi.RELATION_LABEL_FOR)], [caption])
            self.assertEqual([(t.getRoleName(), t.name) for t in
                              at.relation_targets(edit, at.pyatspi.RELATION_LABELLED_BY)], [("label", caption)])


def _actions(acc):
    a = acc.queryAction()
    return [a.getName(i) for i in range(a.nActions)]


class MainWindowKeyboard(ProgramCase):
    ORDER = [("radio button", "VCD 2.0"), ("text", "MPEG Input file"), ("push button", "Add"),
             ("text", "BIN Output file"), ("push button", "Out"), ("text", "Label"), ("push button", "Make bin"),
             ("check box", CHECK1), ("text", "Log"), ("push button", "Close"), ("check box", CHECK2),
             ("push button", "Burn the bin")]

    def setUp(self):
        super().setUp()
        at.focus_window(MAIN)
        # The window's first stop is the format group's selected item.
        self.wait_focus(self.main, *self.ORDER[0])

    def test_tab_and_shift_tab_walk_the_tab_order_both_ways(self):
        for stop in self.ORDER[1:] + self.ORDER[:1]:
            key("Tab")
            self.wait_focus(self.main, *stop)
        for stop in reversed(self.ORDER):
            shift_tab()
            self.wait_focus(self.main, *stop)

    def test_arrows_move_within_the_format_group_and_select(self):
        group = self.named("panel", "Format")
        key("Right")
        self.wait_focus(self.main, "radio button", "SVCD")
        wait_for(lambda: "checked" in states(find(group, "radio button", "SVCD")), "SVCD selected")
        key("Left")
        key("Left")
        self.wait_focus(self.main, "radio button", "VCD 1.1")
        wait_for(lambda: [("checked" in states(c)) for c in group] == [True, False, False, False],
                 "VCD 1.1 selected alone")
        # The group is one stop: Tab leaves it, Shift+Tab comes back to the
        # selected item.
        key("Tab")
        self.wait_focus(self.main, "text", "MPEG Input file")
        shift_tab()
        self.wait_focus(self.main, "radio button", "VCD 1.1")

    def test_space_ticks_the_check_boxes_and_tab_leaves_the_log(self):
        def tick_and_untick(name):
            self.wait_focus(self.main, "check box", name)
            box = self.named("check box", name)
            key("space")
            wait_for(lambda: "checked" in states(box), "%r ticked" % name)
            key("space")
            wait_for(lambda: "checked" not in states(box), "%r unticked" % name)

        for _ in range(7):
            key("Tab")
        tick_and_untick(CHECK1)
        key("Tab")
        self.wait_focus(self.main, "text", "Log")
        type_text("typed")
        wait_for(lambda: self.log_text(self.main) == "typed", "the typed text in the log")
        key("Tab")
        self.wait_focus(self.main, "push button", "Close")
        self.assertEqual(self.log_text(self.main), "typed")  # no tab character typed
        key("Tab")
        tick_and_untick(CHECK2)

    def test_an_image_is_made_with_the_keyboard_alone(self):
        last = []

        def tab_to_and_press(caption):
            # Two stops on from the button pressed last, whose dialog has
            # given the focus back to the window.
            if last:
                at.focus_window(MAIN)
                self.wait_focus(self.main, "push button", last[-1])
            key("Tab")
            key("Tab")
            self.wait_focus(self.main, "push button", caption)
            key("space")
            last.append(caption)

        self.make_image(tab_to_and_press, ["clip one.mpg"], "holiday")


class MakeBinThroughActions(ProgramCase):
    def test_buttons_pressed_through_the_action_interface_make_an_image(self):
        def options():
            press(self.named("radio button", "SVCD"), "Toggle")
            press(self.named("check box", CHECK1), "Toggle")
            press(self.named("check box", CHECK2), "Toggle")
            wait_for(lambda: "checked" in states(self.named("check box", CHECK2)), "the second check box ticked")

        clips, args = self.make_image(lambda caption: press(self.named("push button", caption), "Press"),
                                      ["a.mpg", "b.mpg"], "disc", options)
        for expected in (b"--type=svcd", b"--broken-svcd-mode", b"--sector-2336", b"--cue-file=disc.cue",
                         clips[0].encode(), clips[1].encode()):
            self.assertIn(expected, args)


class BurnWindow(ProgramCase):
    def setUp(self):
        super().setUp()
        self.burn = self.open_burn_window()
        (self.combo,) = find_all(self.burn, "combo box")
        # The scan has filled the list and selected its first entry.
        wait_for(lambda: self.combo.name == RECORDERS[0], "the first recorder selected")

    def test_every_control_is_announced_by_its_role_and_name(self):
        label = find(self.burn, "label", "Device:")
        self.assertEqual([t.getRoleName() for t in at.relation_targets(label, at.pyatspi.RELATION_LABEL_FOR)],
                         ["combo box"])
        self.assertEqual([t.name for t in at.relation_targets(self.combo, at.pyatspi.RELATION_LABELLED_BY)],
                         ["Device:"])
        self.assertEqual([c.name for c in find_all(self.combo, "list item")], RECORDERS)
        self.assertIn("multi line", states(find(self.burn, "text", "Log")))
        bar = find(self.burn, "progress bar", "Burn progress")
        value = bar.queryValue()
        self.assertEqual((value.currentValue, value.minimumValue, value.maximumValue), (0, 0, 100))
        find(self.burn, "check box", "Overburn")
        for caption in ("Open and Burn", "Erase the CD", "Close"):
            self.assertIn("Press", _actions(find(self.burn, "push button", caption)))

    def test_keyboard_walks_the_window_picks_a_recorder_and_ticks_overburn(self):
        order = [("text", "Log"), ("combo box", RECORDERS[0]), ("push button", "Open and Burn"),
                 ("push button", "Erase the CD"), ("push button", "Close"), ("check box", "Overburn")]
        self.wait_focus(self.burn, *order[0])
        for stop in order[1:] + order[:1]:
            key("Tab")
            self.wait_focus(self.burn, *stop)
        for stop in reversed(order):
            shift_tab()
            self.wait_focus(self.burn, *stop)
        key("Tab")
        self.wait_focus(self.burn, "combo box", RECORDERS[0])
        key("Down")
        self.wait_focus(self.burn, "combo box", RECORDERS[1])
        key("Up")
        self.wait_focus(self.burn, "combo box", RECORDERS[0])
        shift_tab()
        shift_tab()
        self.wait_focus(self.burn, "check box", "Overburn")
        key("space")
        wait_for(lambda: "checked" in states(find(self.burn, "check box", "Overburn")), "Overburn ticked")

    def test_the_burn_bar_value_follows_the_burn(self):
        s = self.session
        cue = os.path.join(s.work, "disc.cue")
        open(cue, "w").close()
        s.write("burn.plan", plan_line("Track 01:   30 of  120 MB written (fifo 100%).") + "touch at30\nwait go30\n" +
                plan_line("Track 01:   90 of  120 MB written (fifo 100%).") + "touch at90\nwait go90\n" +
                plan_line("Fixating...") + "exit 0\n")
        # The second recorder, picked with the arrow keys, and Overburn ticked
        # through its action.
        key("Tab")
        self.wait_focus(self.burn, "combo box", RECORDERS[0])
        key("Down")
        self.wait_focus(self.burn, "combo box", RECORDERS[1])
        press(find(self.burn, "check box", "Overburn"), "Toggle")

        press(find(self.burn, "push button", "Open and Burn"), "Press")
        self.choose_in_dialog("disc.cue")

        bar = find(self.burn, "progress bar", "Burn progress").queryValue()
        for done, step in ((30, "30"), (90, "90")):
            wait_for(lambda: s.exists("at" + step), "the recorder at %s MB" % done)
            wait_for(lambda: (bar.currentValue, bar.maximumValue) == (done, 120), "the bar at %d of 120" % done)
            self.assertFalse(find(self.burn, "push button", "Close").getState().contains(at.pyatspi.STATE_SENSITIVE))
            s.touch("go" + step)

        wait_for(lambda: self.log_text(self.burn).splitlines()[-1:] == ["Finish"], "Finish in the burn log")
        wait_for(lambda: bar.currentValue == 0, "the bar back at 0")
        self.assertIn("sensitive", states(find(self.burn, "push button", "Close")))
        calls = s.read("burn.calls").decode().splitlines()
        self.assertIn("arg=dev=1,0,0", calls)
        self.assertIn("arg=-overburn", calls)
        self.assertIn("arg=cuefile=%s" % cue, calls)
        self.assertIn("cwd=%s" % s.work, calls)

        press(find(self.burn, "push button", "Close"), "Press")
        s.gone("dialog", BURN)


class ErrorMessage(ProgramCase):
    recorder = False  # nothing to scan with: the burn window's scan cannot start

    def test_the_error_box_text_is_readable_and_ok_closes_it(self):
        burn = self.open_burn_window()
        box = self.session.window("alert", "Torvane")
        self.assertEqual([c.name for c in find_all(box, "label")], ["A required Program doesn't exist."])
        press(find(box, "push button", "OK"), "Press")
        self.session.gone("alert", "Torvane")
        self.assertEqual(find_all(burn, "list item"), [])
        press(find(burn, "push button", "Close"), "Press")
        self.session.gone("dialog", BURN)


if __name__ == "__main__":
    unittest.main(warnings="ignore")
