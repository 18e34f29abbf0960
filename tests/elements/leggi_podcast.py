# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints as JSON what Debian's feedparser reads of a podcast: for the channel its tags, image,
author and bozo state; for each entry its enclosures, duration and tags; for both the
Podcasting 2.0 tags and Apple's others, as feedparser names them.

Usage: leggi_podcast.py FILE
"""

import json
import sys

import feedparser


APPLE = ("itunes_title", "itunes_block", "itunes_complete", "itunes_new-feed-url")


def tag(voce):
    return {k: v for k, v in voce.items() if k.startswith("podcast_") or k in APPLE}


def main():
    letto = feedparser.parse(sys.argv[1], sanitize_html=False, resolve_relative_uris=False)
    canale = letto.feed
    risultato = {
        "bozo": bool(letto.bozo),
        "categorie": [t.get("term") for t in canale.get("tags", [])],
        "immagine": (canale.get("image") or {}).get("href"),
        "autore": canale.get("author"),
        "tag": tag(canale),
        "item": [
            {
                "allegati": [[e.get("href"), e.get("length"), e.get("type")]
                             for e in voce.get("enclosures", [])],
                "durata": voce.get("itunes_duration"),
                "categorie": [t.get("term") for t in voce.get("tags", [])],
                "contenuto": [c.get("value") for c in voce.get("content", [])],
                "tag": tag(voce),
            }
            for voce in letto.entries
        ],
    }
    print(json.dumps(risultato))


if __name__ == "__main__":
    main()
