"""The eight skeletal animations: which pictures each movement shows and how they move.

Keys are (time, x, y, scale, rotation, opacity) with y upwards, relative to the point where the
game places the animation. Durations follow what the game waits for: table announcements hold
the table while they play, so they stay around 1-1.5 s; the round-end and story movements may
take a little longer. Only the shop button's glitter ("ani_shop") loops.
"""
import anim_draw as D

# ---- key helpers -----------------------------------------------------------------------------


def pop(t, x=0, y=0, s=1.0, peak=1.22, start=0.25, up=0.16, settle=0.1, r=0):
    """Appears from small and transparent, overshoots, settles."""
    return [(t, x, y, start * s, r, 0), (t + up, x, y, peak * s, r, 255), (t + up + settle, x, y, s, r, 255)]


def fade_out(t0, t1, x=0, y=0, s=1.0, s_end=None, y_end=None, r=0, r_end=None):
    return [(t0, x, y, s, r, 255),
            (t1, x, y if y_end is None else y_end, s if s_end is None else s_end,
             r if r_end is None else r_end, 0)]


def spin_burst(t0, t1, x=0, y=0, s=1.0, turn=90, alpha=210):
    """Rays that grow in, turn slowly and fade away."""
    return [(t0, x, y, 0.4 * s, 0, 0), (t0 + 0.2, x, y, s, turn * 0.15, alpha),
            (t1 - 0.25, x, y, s, turn * 0.85, alpha), (t1, x, y, 1.15 * s, turn, 0)]


def ring_out(t0, dur, x=0, y=0, s0=0.3, s1=1.6):
    return [(t0, x, y, s0, 0, 0), (t0 + 0.05, x, y, s0 * 1.2, 0, 230), (t0 + dur, x, y, s1, 0, 0)]


def twinkle(t0, x, y, s=1.0, dur=0.45):
    return [(t0, x, y, 0, 0, 0), (t0 + dur * 0.45, x, y, s, 45, 255), (t0 + dur, x, y, 0, 90, 0)]


def sparkles(m, pic, t0, points, step=0.12, dur=0.45, s=1.0):
    """Twinkles one after another; squeezed so the last one ends within the movement."""
    if len(points) > 1:
        step = min(step, (m.duration - t0 - dur) / (len(points) - 1))
    dur = min(dur, m.duration - t0)
    for i, (x, y) in enumerate(points):
        m.layer(pic, twinkle(t0 + step * i, x, y, s, dur))


def shake(t0, t1, x=0, y=0, s=1.0, amp=8, n=6):
    """Side-to-side jitter, ending at rest."""
    keys = []
    for i in range(n + 1):
        t = t0 + (t1 - t0) * i / n
        dx = 0 if i == n else (amp if i % 2 == 0 else -amp) * (1 - i / n)
        keys.append((t, x + dx, y, s, 0, 255))
    return keys


def wobble(t0, t1, x=0, y=0, s=1.0, deg=6, n=8):
    keys = []
    for i in range(n + 1):
        t = t0 + (t1 - t0) * i / n
        r = 0 if i == n else (deg if i % 2 == 0 else -deg) * (1 - 0.6 * i / n)
        keys.append((t, x, y, s, r, 255))
    return keys


def announce(m, banner, dur, x=0, y=0, burst=None, burst_s=1.0, spark=None, spark_pts=(), ring=None):
    """The common shape of a table announcement: rays, a banner that pops, glitter, fade."""
    if burst:
        m.layer(burst, spin_burst(0.0, dur, x, y, burst_s))
    if ring:
        m.layer(ring, ring_out(0.08, 0.5, x, y))
    m.layer(banner, pop(0.0, x, y) + fade_out(dur - 0.22, dur, x, y, 1.0, 1.12))
    if spark:
        sparkles(m, spark, 0.2, [(x + px, y + py) for px, py in spark_pts])


# ---- go_eff_re: every table announcement and effect ------------------------------------------

SPARK_PTS = [(-170, 50), (150, 60), (-110, -55), (180, -40), (10, 75)]


def build_go_eff_re(a):
    burst = a.picture("burst", D.burst, 440)
    burst_w = a.picture("burst_white", D.burst, 440, (255, 255, 255), 20)
    spark = a.picture("sparkle", D.sparkle, 64)
    ring = a.picture("ring", D.ring, 300)
    glow = a.picture("glow", D.glow, 320)

    # Go calls, one movement per count a round can reach.
    go_word = a.picture("go_word", D.go_word)
    for n in range(1, 10):
        emblem = a.picture("go%d" % n, D.go_emblem, n)
        m = a.movement("ani_go%d" % n, 1.5)
        m.layer(burst, spin_burst(0.0, 1.5, 0, 20, 1.1, 120))
        m.layer(ring, ring_out(0.12, 0.5, 0, 20, 0.4, 1.9))
        m.layer(emblem, [(0, 0, 20, 2.4, -25, 0), (0.18, 0, 20, 0.9, 6, 255), (0.28, 0, 20, 1.05, -3, 255),
                         (0.36, 0, 20, 1.0, 0, 255)] + fade_out(1.28, 1.5, 0, 20, 1.0, 1.15))
        m.layer(go_word, [(0.0, 0, -235, 0.8, 0, 0), (0.3, 0, -235, 0.8, 0, 0), (0.45, 0, -178, 1.1, 0, 255),
                          (0.55, 0, -188, 1.0, 0, 255)] + fade_out(1.28, 1.5, 0, -188))
        sparkles(m, spark, 0.3, [(-160, 120), (150, 130), (-150, -60), (170, -40), (0, 180)])

    # Capture events at the card.
    kiss = a.picture("kiss", D.heart, "쪽!")
    m = a.movement("ani_kiss", 1.0)
    m.layer(glow, pop(0.0, 0, 10, 0.8, 1.1) + fade_out(0.7, 1.0, 0, 10, 0.8, 1.0))
    m.layer(kiss, pop(0.0, 0, 10, 1.0, 1.3) + [(0.55, 0, 30, 1.0, 0, 255), (1.0, 0, 70, 0.85, 0, 0)])
    sparkles(m, spark, 0.15, [(-90, 60), (90, 70), (0, 110)], s=0.7)

    beat = a.picture("beat", D.banner, "따닥!", 300, 120, "orange")
    m = a.movement("ani_beat", 1.0)
    m.layer(burst, spin_burst(0.0, 1.0, 0, 0, 0.7))
    m.layer(beat, pop(0.0, 0, 0, 1.0, 1.3) + shake(0.3, 0.62, 0, 0, 1.0, 10, 6) + fade_out(0.8, 1.0, 0, 0, 1.0, 1.1))

    for name, text, sub, col in (("ani_poo", "뻑!", None, (130, 80, 180)),
                                 ("ani_2poo", "2뻑!", "연속 뻑", (160, 60, 150)),
                                 ("ani_3poo", "3뻑!", "3뻑 승리", (190, 40, 80))):
        pic = a.picture(name[4:], D.splat, text, 250, col, sub)
        m = a.movement(name, 1.2)
        m.layer(ring, ring_out(0.05, 0.45, 0, 0, 0.3, 1.2))
        m.layer(pic, [(0, 0, 0, 0.2, -20, 0), (0.16, 0, 0, 1.25, 8, 255), (0.26, 0, 0, 0.95, -4, 255),
                      (0.34, 0, 0, 1.0, 0, 255)] + fade_out(0.95, 1.2, 0, 0, 1.0, 1.1))

    bomb = a.picture("bomb", D.explosion, "폭탄!")
    m = a.movement("ani_bumb", 1.0)
    m.layer(glow, [(0, 0, 0, 0.3, 0, 255), (0.2, 0, 0, 1.6, 0, 200), (0.6, 0, 0, 2.0, 0, 0)])
    m.layer(ring, ring_out(0.0, 0.4, 0, 0, 0.3, 2.0))
    m.layer(bomb, [(0, 0, 0, 0.2, 0, 0), (0.12, 0, 0, 1.3, 10, 255)] + shake(0.2, 0.6, 0, 0, 1.0, 12, 6)
            + fade_out(0.78, 1.0, 0, 0, 1.0, 1.2))

    clear = a.picture("clear", D.banner, "싹쓸이!", 460, 150, "green")
    sweep = a.picture("sweep", D.swoosh)
    m = a.movement("ani_clear", 1.3)
    m.layer(sweep, [(0, -420, 0, 0.9, 0, 0), (0.1, -300, 10, 1.0, 0, 255), (0.45, 300, 10, 1.0, 0, 200),
                    (0.6, 420, 0, 0.9, 0, 0)])
    m.layer(burst, spin_burst(0.25, 1.3, 0, 0, 1.0))
    m.layer(clear, [(0, 0, 0, 0.3, 0, 0), (0.3, 0, 0, 0.3, 0, 0), (0.46, 0, 0, 1.2, 0, 255), (0.56, 0, 0, 1.0, 0, 255)]
            + fade_out(1.08, 1.3, 0, 0, 1.0, 1.12))
    sparkles(m, spark, 0.5, SPARK_PTS)

    shake_b = a.picture("trembling", D.banner, "흔들기!", 420, 140, "orange")
    m = a.movement("ani_trembling", 1.0)
    m.layer(shake_b, pop(0.0) + wobble(0.3, 0.8, 0, 0, 1.0, 7, 8) + fade_out(0.8, 1.0, 0, 0, 1.0, 1.1))

    chong = a.picture("chongtong", D.banner, "총통!", 480, 160, "gold", "네 장이 한 손에")
    m = a.movement("ani_chongtong", 1.6)
    announce(m, chong, 1.6, burst=burst, burst_s=1.2, spark=spark, spark_pts=SPARK_PTS, ring=ring)

    # Completed sets, at the set mark of the scoring side (the brights sit at the far left,
    # so their banner is moved right to stay on the screen).
    for name, text, theme, dx in (("ani_chodan", "초단", "green", 0), ("ani_chungdan", "청단", "blue", 0),
                                  ("ani_hongdan", "홍단", "red", 0), ("ani_3qwang", "삼광", "gold", 80),
                                  ("ani_4qwang", "사광", "gold", 80), ("ani_5gwang", "오광", "gold", 80)):
        pic = a.picture(name[4:], D.banner, text, 300, 112, theme)
        m = a.movement(name, 1.3)
        announce(m, pic, 1.3, dx, 0, burst=burst, burst_s=0.75, spark=spark,
                 spark_pts=[(-120, 40), (110, 45), (0, -50)])

    godori = a.picture("godori", D.banner, "고도리", 320, 112, "navy")
    flock = a.picture("birds", D.birds, 220, 74, (255, 255, 255))
    m = a.movement("ani_godori", 1.3)
    m.layer(burst, spin_burst(0.0, 1.3, 0, 0, 0.75))
    m.layer(flock, [(0, -200, 40, 0.6, 0, 0), (0.2, -120, 60, 0.8, 0, 255), (0.8, 60, 95, 1.0, 0, 255),
                    (1.3, 200, 120, 1.0, 0, 0)])
    m.layer(godori, pop(0.0) + fade_out(1.08, 1.3, 0, 0, 1.0, 1.12))
    sparkles(m, spark, 0.25, [(-130, 40), (120, 45), (0, -50)])

    mission = a.picture("mission_ok", D.banner, "미션 성공!", 480, 150, "purple")
    m = a.movement("ani_mission_sucess", 1.5)
    announce(m, mission, 1.5, burst=burst, burst_s=1.1, spark=spark, spark_pts=SPARK_PTS, ring=ring)

    # Round end.
    win = a.picture("victory", D.banner, "승리!", 520, 180, "navy", "축하합니다")
    m = a.movement("ani_vitory", 1.8)
    m.layer(glow, [(0, 0, 0, 0.5, 0, 0), (0.3, 0, 0, 2.0, 0, 220), (1.5, 0, 0, 2.2, 0, 200), (1.8, 0, 0, 2.4, 0, 0)])
    m.layer(burst, spin_burst(0.0, 1.8, 0, 0, 1.4, 140))
    m.layer(burst_w, spin_burst(0.1, 1.8, 0, 0, 1.1, -100, 150))
    m.layer(ring, ring_out(0.15, 0.55, 0, 0, 0.4, 2.2))
    m.layer(win, [(0, 0, 260, 1.0, 0, 0), (0.25, 0, -12, 1.05, 0, 255), (0.35, 0, 6, 1.0, 0, 255), (0.42, 0, 0, 1.0, 0, 255)]
            + fade_out(1.55, 1.8, 0, 0, 1.0, 1.15))
    sparkles(m, spark, 0.35, [(-230, 90), (220, 100), (-180, -80), (250, -60), (0, 130), (-60, -110), (110, -100)], 0.14)

    stop = a.picture("stop", D.stop_sign, "STOP")
    m = a.movement("ani_stop", 1.2)
    m.layer(ring, ring_out(0.05, 0.45, 0, 0, 0.4, 1.8))
    m.layer(stop, [(0, 0, 0, 2.5, -30, 0), (0.18, 0, 0, 0.92, 5, 255), (0.28, 0, 0, 1.04, -2, 255), (0.36, 0, 0, 1.0, 0, 255)]
            + fade_out(0.98, 1.2, 0, 0, 1.0, 0.9))

    lose = a.picture("lose", D.banner, "패배", 440, 150, "grey", "다음 판을 노려 보세요")
    m = a.movement("ani_lose", 1.5)
    m.layer(lose, [(0, 0, 220, 1.0, 0, 0), (0.3, 0, -10, 1.0, 0, 255), (0.4, 0, 6, 1.0, 0, 255), (0.48, 0, 0, 1.0, 0, 255),
                   (0.9, 0, -6, 1.0, 5, 255), (1.25, 0, -20, 0.98, 7, 255), (1.5, 0, -40, 0.95, 8, 0)])


# ---- mission: the outcome stamp over the mission panel ---------------------------------------

def build_mission(a):
    for name, text, col in (("ani_mission_2", "미션 실패", (110, 110, 120)),
                            ("ani_mission_3", "미션 성공", (30, 90, 200)),
                            ("ani_mission_4", "상대 성공", (200, 30, 40))):
        pic = a.picture(name[4:], D.stamp, text, 210, 92, col)
        m = a.movement(name, 0.5)
        # a stamp slams down and stays until the next round clears it
        m.layer(pic, [(0, 0, 0, 2.2, -4, 0), (0.14, 0, 0, 0.92, -12, 255), (0.22, 0, 0, 1.04, -12, 255),
                      (0.3, 0, 0, 1.0, -12, 255)])


# ---- loser: the player's bankruptcy ----------------------------------------------------------

def build_loser(a):
    figure = a.picture("figure", D.loser_figure)
    cloud = a.picture("cloud", D.rain_cloud)
    title = a.picture("title", D.banner, "파산!", 440, 150, "grey", "GAME OVER")
    spark = a.picture("tear", D.sparkle, 40, (170, 210, 255))
    m = a.movement("ani_loser", 2.2)
    m.layer(cloud, [(0, -380, 262, 1.0, 0, 0), (0.7, -40, 262, 1.0, 0, 255), (1.6, 0, 258, 1.0, 0, 255),
                    (2.2, 10, 262, 1.0, 0, 255)])
    m.layer(figure, [(0, 0, 50, 0.9, 0, 0), (0.4, 0, 70, 1.0, 0, 255), (1.2, 0, 62, 1.0, -2, 255),
                     (1.7, 0, 70, 1.0, 1, 255), (2.2, 0, 66, 1.0, 0, 255)])
    m.layer(title, [(0, 0, 560, 1.0, 0, 0), (0.8, 0, 560, 1.0, 0, 0), (1.1, 0, 352, 1.0, 0, 255),
                    (1.22, 0, 372, 1.0, -3, 255), (1.32, 0, 362, 1.0, -4, 255), (2.2, 0, 362, 1.0, -4, 255)])
    sparkles(m, spark, 1.3, [(-60, 200), (70, 190)], 0.3, 0.6)


# ---- shop: glitter on the main menu's shop button -------------------------------------------

def build_shop(a):
    label = a.picture("tag", D.tag, "특가!", 120, 56, "red")
    spark = a.picture("sparkle", D.sparkle, 48)
    ring = a.picture("ring", D.ring, 220, (255, 240, 150), 8)
    glow = a.picture("glow", D.glow, 240, (255, 240, 170), 0.7)

    m = a.movement("ani_shop", 1.6, loop=True)
    # the first and last keys agree, so the loop joins without a jump
    m.layer(label, [(0, 48, 70, 1.0, -8, 255), (0.4, 48, 76, 1.06, -4, 255), (0.8, 48, 70, 1.0, -8, 255),
                    (1.2, 48, 76, 1.06, -12, 255), (1.6, 48, 70, 1.0, -8, 255)])
    for i, (x, y) in enumerate(((-70, 60), (72, -58), (-58, -66), (60, 20))):
        t0 = 0.35 * i
        keys = [(0, x, y, 0, 0, 0)] if t0 > 0 else []
        m.layer(spark, keys + [(t0, x, y, 0, 0, 0), (t0 + 0.25, x, y, 1.0, 45, 255),
                               (t0 + 0.5, x, y, 0, 90, 0), (1.6, x, y, 0, 0, 0)])

    m = a.movement("ani_shop2", 0.5)
    m.layer(glow, [(0, 0, 0, 0.4, 0, 0), (0.15, 0, 0, 1.0, 0, 230), (0.5, 0, 0, 1.3, 0, 0)])
    m.layer(ring, ring_out(0.0, 0.45, 0, 0, 0.4, 1.5))
    m.layer(label, [(0, 48, 70, 1.0, -8, 255), (0.15, 40, 80, 1.5, 0, 255), (0.5, 30, 95, 1.8, 0, 0)])


# ---- logo: the studio logo, played over the title picture ----------------------------------
# The title picture already carries the game's name; the studio logo shows on a dark veil and
# then clears away, leaving a glint on the title for the touch prompt that follows.

def build_logo(a):
    veil = a.picture("veil", D.veil)
    glow = a.picture("glow", D.glow, 520, (140, 170, 255), 0.55)
    mark = a.picture("mark", D.logo_mark, 200)
    maker = a.picture("maker", D.word, "KELVRA", 480, 120, 96, D.ROUND, (255, 255, 255), (210, 220, 255), (20, 30, 80))
    games = a.picture("games", D.spaced, "GAMES", 300, 50, 30)
    streak = a.picture("shine", D.shine, 70, 300)
    spark = a.picture("sparkle", D.sparkle, 64)

    m = a.movement("ani_logo", 3.0)
    m.layer(veil, [(0, 0, 0, 1, 0, 255), (2.25, 0, 0, 1, 0, 255), (2.7, 0, 0, 1, 0, 0)])
    m.layer(glow, [(0, 0, 30, 0.4, 0, 0), (0.5, 0, 30, 1.0, 0, 220), (2.0, 0, 30, 1.1, 0, 220), (2.5, 0, 30, 1.3, 0, 0)])
    m.layer(mark, [(0, 0, 70, 0.2, -120, 0), (0.25, 0, 70, 0.2, -120, 0), (0.55, 0, 70, 1.12, 10, 255),
                   (0.68, 0, 70, 1.0, 0, 255), (2.1, 0, 70, 1.0, 0, 255), (2.5, 0, 70, 0.9, 0, 0)])
    m.layer(maker, [(0, 0, -70, 1.0, 0, 0), (0.7, 0, -90, 1.0, 0, 0), (1.0, 0, -70, 1.0, 0, 255),
                    (2.1, 0, -70, 1.0, 0, 255), (2.5, 0, -70, 1.0, 0, 0)])
    m.layer(games, [(0, 0, -135, 1.0, 0, 0), (1.05, 0, -135, 1.0, 0, 0), (1.3, 0, -135, 1.0, 0, 255),
                    (2.1, 0, -135, 1.0, 0, 255), (2.5, 0, -135, 1.0, 0, 0)])
    m.layer(streak, [(0, -260, -70, 1.0, 20, 0), (1.35, -260, -70, 1.0, 20, 0), (1.45, -220, -70, 1.0, 20, 150),
                     (1.85, 220, -70, 1.0, 20, 150), (1.95, 260, -70, 1.0, 20, 0)])
    sparkles(m, spark, 0.6, [(-110, 150), (120, 10), (-200, -60), (210, -110)], 0.2, 0.45, 0.8)
    # glints around the game's name on the title picture once the veil has gone
    sparkles(m, spark, 2.45, [(-190, 85), (175, 120), (20, 30)], 0.12, 0.3, 1.0)


# ---- me: the player character of the story (placed at the screen's bottom-right corner) ------

ME_BODY = (-190, 150)
ME_HEAD = (-190, 370)


def build_me(a):
    body = a.picture("body", D.me_body)
    heads = {e: a.picture("head_" + e, D.me_head, e) for e in ("smile", "think", "surprised")}
    dots = a.picture("dots", D.dots)
    bang = a.picture("bang", D.mark, "!", 110)
    bx, by = ME_BODY
    hx, hy = ME_HEAD

    m = a.movement("ani_me1", 1.2)  # walks in from the right and settles
    m.layer(body, [(0, bx + 380, by, 1, 0, 255), (0.55, bx - 8, by, 1, 0, 255), (0.7, bx, by, 1, 0, 255),
                   (0.95, bx, by + 4, 1, 0, 255), (1.2, bx, by, 1, 0, 255)])
    m.layer(heads["smile"], [(0, hx + 380, hy, 1, 6, 255), (0.55, hx - 8, hy, 1, -3, 255), (0.7, hx, hy, 1, 0, 255),
                             (0.95, hx, hy + 7, 1, 3, 255), (1.2, hx, hy, 1, 0, 255)])

    m = a.movement("ani_me2", 1.2)  # wonders
    m.layer(body, [(0, bx, by, 1, 0, 255), (1.2, bx, by, 1, 0, 255)])
    m.layer(heads["think"], [(0, hx, hy, 1, 0, 255), (0.35, hx - 4, hy - 2, 1, -9, 255), (1.2, hx - 4, hy - 2, 1, -9, 255)])
    m.layer(dots, [(0, -360, 470, 0.3, 0, 0), (0.3, -360, 470, 0.3, 0, 0), (0.55, -360, 470, 1.0, 0, 255),
                   (0.85, -360, 476, 1.0, 0, 255), (1.2, -360, 470, 1.0, 0, 255)])

    m = a.movement("ani_me3", 0.8)  # startled
    m.layer(body, [(0, bx, by, 1, 0, 255), (0.1, bx, by + 14, 1, 0, 255), (0.25, bx, by, 1, 0, 255), (0.8, bx, by, 1, 0, 255)])
    m.layer(heads["surprised"], [(0, hx, hy, 1, 0, 255), (0.1, hx + 4, hy + 26, 1.06, 5, 255), (0.25, hx, hy, 1, 0, 255),
                                 (0.8, hx, hy, 1, 0, 255)])
    m.layer(bang, pop(0.05, -60, 500, 1.0, 1.4) + [(0.8, -60, 500, 1.0, 0, 255)])

    m = a.movement("ani_me1_noani", 0.1)  # standing still
    m.layer(body, [(0, bx, by, 1, 0, 255)])
    m.layer(heads["smile"], [(0, hx, hy, 1, 0, 255)])


# ---- god: the mountain spirit (placed 600 left of the screen; its movements bring it on) ------

GOD_BODY = (850, 290)
GOD_HEAD = (850, 474)
GOD_CLOUD = (850, 110)


def build_god(a):
    body = a.picture("body", D.god_body)
    head = a.picture("head", D.god_head, 230, "calm")
    head_open = a.picture("head_open", D.god_head, 230, "open")
    cloud = a.picture("cloud", D.cloud, 340, 130)
    glow = a.picture("glow", D.glow, 520, (255, 245, 190), 0.7)
    spark = a.picture("sparkle", D.sparkle, 56)
    parts = ((glow, (850, 360)), (cloud, GOD_CLOUD), (body, GOD_BODY), (head, GOD_HEAD))

    m = a.movement("ani_god", 1.4)  # floats in from the left
    for pic, (x, y) in parts:
        m.layer(pic, [(0, x - 700, y + 40, 1, 0, 0), (0.3, x - 480, y + 30, 1, 0, 200 if pic == glow else 255),
                      (0.95, x + 18, y, 1, 0, 200 if pic == glow else 255),
                      (1.2, x, y, 1, 0, 200 if pic == glow else 255), (1.4, x, y, 1, 0, 200 if pic == glow else 255)])
    sparkles(m, spark, 1.0, [(720, 460), (980, 420), (760, 180)], 0.1, 0.4)

    m = a.movement("ani_god2", 1.2)  # speaks: a nod and a pulse of light
    gx, gy = 850, 360
    m.layer(glow, [(0, gx, gy, 1.0, 0, 200), (0.4, gx, gy, 1.12, 0, 255), (0.8, gx, gy, 1.0, 0, 200), (1.2, gx, gy, 1.0, 0, 200)])
    m.layer(cloud, [(0, GOD_CLOUD[0], GOD_CLOUD[1], 1, 0, 255), (0.6, GOD_CLOUD[0], GOD_CLOUD[1] + 6, 1, 0, 255),
                    (1.2, GOD_CLOUD[0], GOD_CLOUD[1], 1, 0, 255)])
    m.layer(body, [(0, GOD_BODY[0], GOD_BODY[1], 1, 0, 255), (0.6, GOD_BODY[0], GOD_BODY[1] + 6, 1, 0, 255),
                   (1.2, GOD_BODY[0], GOD_BODY[1], 1, 0, 255)])
    hx, hy = GOD_HEAD
    m.layer(head_open, [(0, hx, hy, 1, 0, 255), (0.3, hx, hy + 4, 1, 4, 255), (0.6, hx, hy + 8, 1, -3, 255),
                        (0.9, hx, hy + 4, 1, 3, 255), (1.2, hx, hy, 1, 0, 255)])

    m = a.movement("ani_god_noani", 0.1)  # still
    for pic, (x, y) in parts:
        m.layer(pic, [(0, x, y, 1, 0, 200 if pic == glow else 255)])

    m = a.movement("ani_god3", 1.2)  # rises into the sky and is gone
    for pic, (x, y) in parts:
        m.layer(pic, [(0, x, y, 1, 0, 200 if pic == glow else 255), (0.3, x, y + 20, 1, 0, 200 if pic == glow else 255),
                      (1.2, x, y + 420, 0.85, 0, 0)])
    sparkles(m, spark, 0.1, [(760, 240), (940, 320), (850, 520)], 0.15, 0.45)


# ---- medal: the epilogue's honour medal --------------------------------------------------------

def build_medal(a):
    medal = a.picture("medal", D.medal, 260)
    burst = a.picture("burst", D.burst, 520)
    glow = a.picture("glow", D.glow, 480)
    ring = a.picture("ring", D.ring, 320, (255, 240, 160), 10)
    spark = a.picture("sparkle", D.sparkle, 64)
    title = a.picture("title", D.banner, "명예 훈장", 380, 120, "navy")
    m = a.movement("ani_medal", 2.2)
    m.layer(glow, [(0, 0, 20, 0.4, 0, 0), (0.35, 0, 20, 1.2, 0, 230), (2.2, 0, 20, 1.25, 0, 230)])
    m.layer(burst, [(0, 0, 20, 0.4, 0, 0), (0.35, 0, 20, 1.0, 20, 200), (2.2, 0, 20, 1.05, 160, 200)])
    m.layer(ring, ring_out(0.3, 0.6, 0, 20, 0.4, 1.8))
    m.layer(medal, [(0, 0, 20, 0.1, -30, 0), (0.3, 0, 20, 1.15, 8, 255), (0.42, 0, 20, 0.96, -3, 255),
                    (0.5, 0, 20, 1.0, 0, 255), (1.35, 0, 26, 1.0, 0, 255), (2.2, 0, 20, 1.0, 0, 255)])
    m.layer(title, [(0, 0, -190, 0.5, 0, 0), (0.6, 0, -190, 0.5, 0, 0), (0.78, 0, -180, 1.1, 0, 255),
                    (0.88, 0, -180, 1.0, 0, 255), (2.2, 0, -180, 1.0, 0, 255)])
    sparkles(m, spark, 0.55, [(-150, 150), (140, 170), (-170, -40), (160, -20), (0, 220), (-90, 60), (100, 80)], 0.18)


BUILDERS = {
    "go_eff_re": build_go_eff_re,
    "mission": build_mission,
    "loser": build_loser,
    "shop": build_shop,
    "logo": build_logo,
    "me": build_me,
    "god": build_god,
    "medal": build_medal,
}
