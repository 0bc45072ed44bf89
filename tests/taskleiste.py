#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A task bar along the bottom of an X screen, as a desktop's panel is: a dock window that
# reserves its strip with _NET_WM_STRUT_PARTIAL, so that the window manager leaves it out of
# _NET_WORKAREA, which Qt and Wine read as the screen's free area. Prints "bereit" once the
# window manager has taken the strip off the work area, then stays until it is ended.
# Usage: taskleiste.py HOEHE
import sys
import time

from Xlib import X, Xatom, Xutil, display

hoehe = int(sys.argv[1])
d = display.Display()
bildschirm = d.screen()
breite, unten = bildschirm.width_in_pixels, bildschirm.height_in_pixels
fenster = bildschirm.root.create_window(0, unten - hoehe, breite, hoehe, 0, bildschirm.root_depth,
                                        X.InputOutput, X.CopyFromParent, background_pixel=0x303440)
atom = d.intern_atom
fenster.change_property(atom('_NET_WM_WINDOW_TYPE'), Xatom.ATOM, 32, [atom('_NET_WM_WINDOW_TYPE_DOCK')])
# left, right, top, bottom, then start and end of each strip along its edge
fenster.change_property(atom('_NET_WM_STRUT_PARTIAL'), Xatom.CARDINAL, 32,
                        [0, 0, 0, hoehe, 0, 0, 0, 0, 0, 0, 0, breite - 1])
fenster.change_property(atom('_NET_WM_STRUT'), Xatom.CARDINAL, 32, [0, 0, 0, hoehe])
fenster.set_wm_name('Taskleiste')
# Where it asked to be: without these hints openbox places a new window by its own rules.
fenster.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.PPosition | Xutil.PMinSize | Xutil.PMaxSize,
                            x=0, y=unten - hoehe, min_width=breite, min_height=hoehe,
                            max_width=breite, max_height=hoehe)
fenster.map()
d.flush()

arbeitsflaeche = atom('_NET_WORKAREA')
frist = time.monotonic() + 10
while time.monotonic() < frist:
    wert = bildschirm.root.get_full_property(arbeitsflaeche, Xatom.CARDINAL)
    if wert is not None and len(wert.value) >= 4 and wert.value[1] + wert.value[3] <= unten - hoehe:
        print('bereit', flush=True)
        break
    time.sleep(0.05)
else:
    print('Die Fensterverwaltung hat die Leiste nicht von der Arbeitsfläche genommen.', file=sys.stderr)
    sys.exit(1)

while True:
    d.next_event()
