# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the teachers' guide from Markdown into one HTML file that carries its pictures inside
# (as data: addresses), so that it opens from wherever it was installed, in any browser.
# Usage: anleitung_html.py ANLEITUNG.md ZIEL.html
import base64
import html
import os
import re
import sys

import markdown
from markdown.extensions.toc import slugify_unicode


def bild_als_daten(treffer, ordner):
    name = html.unescape(treffer.group(2))
    if re.match(r"^[a-z]+:", name):
        return treffer.group(0)
    with open(os.path.join(ordner, name), "rb") as datei:
        daten = base64.b64encode(datei.read()).decode("ascii")
    art = "image/png" if name.lower().endswith(".png") else "image/jpeg"
    return '%ssrc="data:%s;base64,%s"' % (treffer.group(1), art, daten)


def main():
    quelle, ziel = sys.argv[1], sys.argv[2]
    with open(quelle, encoding="utf-8") as datei:
        text = datei.read()
    # The headings' anchors keep their umlauts, as the guide's own links write them. A
    # <div markdown="1"> holds Markdown too: the box for the school's IT.
    md = markdown.Markdown(extensions=["tables", "toc", "md_in_html"],
                           extension_configs={"toc": {"slugify": slugify_unicode}})
    rumpf = md.convert(text)
    titel = re.search(r"^# (.+)$", text, re.MULTILINE).group(1)
    ordner = os.path.dirname(os.path.abspath(quelle))
    rumpf = re.sub(r'(<img\b[^>]*?\s)src="([^"]+)"', lambda t: bild_als_daten(t, ordner), rumpf)
    seite = f"""<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{html.escape(titel)}</title>
<style>
body {{ font-family: sans-serif; line-height: 1.5; max-width: 60em; margin: 1em auto; padding: 0 1em; }}
table {{ border-collapse: collapse; margin: 1em 0; }}
th, td {{ border: 1px solid #888; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }}
img {{ max-width: 100%; }}
code, pre {{ background: #eee; }}
pre {{ padding: 0.5em; overflow-x: auto; }}
.kasten {{ border: 2px solid #5b7fa6; border-radius: 6px; background: #f2f6fb; padding: 0 1.2em 0.6em; margin: 2em 0; }}
.kasten code {{ background: #e2e8f0; }}
</style>
</head>
<body>
{rumpf}
</body>
</html>
"""
    with open(ziel + ".neu", "w", encoding="utf-8") as datei:
        datei.write(seite)
    os.replace(ziel + ".neu", ziel)


if __name__ == "__main__":
    main()
