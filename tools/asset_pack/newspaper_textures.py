"""The newspaper of adverts: its cover, its two kinds of page, the advert
card with its seen mark, the seller's photo and level star."""

from PIL import ImageDraw

import draw

PAPER = (244, 238, 222, 255)
INK = (70, 60, 50, 255)
PRINT = (200, 192, 175, 255)
PAGE_W, PAGE_H = 500, 620
CARD_W, CARD_H = 220, 170


def _newsprint(w, h, spine):
    """A sheet of newsprint, darker towards the fold on the spine side."""
    img = draw.canvas(w, h, PAPER)
    d = ImageDraw.Draw(img)
    for i in range(24):
        x = i if spine == "left" else w - 1 - i
        d.line((x, 0, x, h), fill=draw.shade(PAPER, 0.8 + i * 0.2 / 24))
    d.rectangle((0, 0, w - 1, h - 1), outline=draw.shade(PAPER, 0.7), width=2)
    return img


def _page(spine):
    img = _newsprint(PAGE_W, PAGE_H, spine)
    d = ImageDraw.Draw(img)
    d.line((30, 596, PAGE_W - 30, 596), fill=INK, width=2)
    d.line((30, 46, PAGE_W - 30, 46), fill=PRINT, width=1)
    return img


def _cover():
    img = _newsprint(PAGE_W, PAGE_H, "left")
    d = ImageDraw.Draw(img)
    draw.label(d, PAGE_W / 2, 70, "FARM NEWS", 58, (250, 245, 230, 255), INK)
    d.line((30, 112, PAGE_W - 30, 112), fill=INK, width=3)
    d.line((30, 120, PAGE_W - 30, 120), fill=INK, width=1)
    draw.label(d, PAGE_W / 2, 160, "MARKET DEALS INSIDE", 30, (250, 200, 40, 255), INK)
    d.rounded_rectangle((40, 200, 300, 400), radius=6, fill=(200, 225, 170, 255), outline=INK, width=2)
    draw.paste(img, draw.building(220, 180, (230, 200, 150, 255), (220, 60, 60, 255), shop=True), 60, 210)
    for y in range(210, 400, 16):
        d.line((320, y, PAGE_W - 40, y), fill=PRINT, width=6)
    for column in range(3):
        x0 = 40 + column * 145
        for y in range(430, 580, 16):
            d.line((x0, y, x0 + 125, y), fill=PRINT, width=6)
    return img


def _card():
    img = draw.canvas(CARD_W, CARD_H)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((2, 2, CARD_W - 3, CARD_H - 3), radius=10, fill=(255, 252, 240, 255),
                        outline=INK, width=2)
    for x in range(10, CARD_W - 10, 12):
        d.line((x, 8, x + 6, 8), fill=PRINT, width=2)
        d.line((x, CARD_H - 9, x + 6, CARD_H - 9), fill=PRINT, width=2)
    return img


def _seen_cover():
    img = draw.canvas(CARD_W, CARD_H)
    ImageDraw.Draw(img).rounded_rectangle((2, 2, CARD_W - 3, CARD_H - 3), radius=10,
                                          fill=(120, 120, 120, 150))
    return img


def newspaper_textures(ui):
    n = ui + "newspaper/"
    return {
        n + "cover_tabletsize.png": _cover(),
        n + "page_left.png": _page("right"),
        n + "page_right.png": _page("left"),
        n + "advert_bg.png": _card(),
        n + "advert_seen.png": _seen_cover(),
        n + "level_star.png": draw.star(40, (250, 200, 40, 255)),
        # One face for every seller: adverts carry no picture of theirs.
        n + "seller_photo.png": draw.icon(96, (200, 225, 240, 255), "", "square",
                                          draw.person(60, 100, (60, 130, 200, 255), (90, 60, 30, 255))),
    }
