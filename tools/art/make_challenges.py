#!/usr/bin/env python3
"""Writes the challenges hub and its popups: the pictures (resources/Sprites/Challenges/*.svg), the hub
scene (resources/Scenes/Challenges.json) with its ladder tile template (resources/Views/ChallengesItem.json),
the intro popup (resources/Scenes/TutorialChallenges.json), the Zed'u Zizor part popup
(resources/Scenes/ZeduZizorPart2Unlocked.json) and their texts (resources/Localization/RewardsChallenges).
Buttons, panels, coins and the video mark are the level screens' (tools/art/make_result.py).

Run from the repository root: python3 tools/art/make_challenges.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import uiart  # noqa: E402
from make_result_views import rect, node, image, text, label, button, icon, ref, TOP, BOTTOM, CENTRE, STRETCH  # noqa: E402
from uiart import INK, LANGS, ROOT  # noqa: E402

SPRITES = os.path.join(ROOT, "resources", "Sprites", "Challenges")
C = "Sprites/Challenges/"
W = "#ffffff"
LINE = f'stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'
# Tile faces by state: locked, unlocked, too few coins, playable, failed, completed.
TILES = {"locked": "#aab4c3", "unlocked": "#4aa3ff", "nocoins": "#c9d1dc", "playable": "#7fc77a",
         "failed": "#f0a860", "completed": "#ffc83d"}

TEXTS = {
    "challenges_title": ["Challenges", "Défis", "Herausforderungen", "도전", "チャレンジ", "挑战", "挑戰"],
    "challenges_tab_ladder": ["Ladder", "Échelle", "Leiter", "사다리", "はしご", "阶梯", "階梯"],
    "challenge_tile_locked": ["Win level {{0}}", "Gagne le niveau {{0}}", "Gewinne Level {{0}}", "레벨 {{0}} 클리어",
                              "レベル{{0}}をクリア", "通过第{{0}}关", "通過第{{0}}關"],
    "challenge_progress": ["Win 12 challenges and score 10 in Vovude Glass to open more",
                           "Gagne 12 défis et marque 10 au Vovude Glass pour en ouvrir d'autres",
                           "Gewinne 12 Herausforderungen und 10 Punkte im Vovude Glass für mehr",
                           "도전 12개를 이기고 Vovude Glass에서 10점을 얻으면 더 열려요",
                           "チャレンジ12個クリアとVovude Glassで10点で次が開きます",
                           "赢得12个挑战并在Vovude Glass得10分即可开启更多",
                           "贏得12個挑戰並在Vovude Glass得10分即可開啟更多"],
    "vovude_unlock_text": ["Win level {{0}} in Classic Mode to unlock Vovude Glass",
                           "Gagne le niveau {{0}} du mode classique pour débloquer Vovude Glass",
                           "Gewinne Level {{0}} im klassischen Modus, um Vovude Glass freizuschalten",
                           "클래식 모드 레벨 {{0}}을 이기면 Vovude Glass가 열려요",
                           "クラシックのレベル{{0}}をクリアするとVovude Glassが開きます",
                           "通过经典模式第{{0}}关即可解锁Vovude Glass", "通過經典模式第{{0}}關即可解鎖Vovude Glass"],
    "precise_unlock_text": ["Win all {{0}} ladder challenges", "Gagne les {{0}} défis de l'échelle",
                            "Gewinne alle {{0}} Leiter-Herausforderungen", "사다리 도전 {{0}}개를 모두 이기세요",
                            "はしごのチャレンジ{{0}}個をすべてクリア", "赢得全部{{0}}个阶梯挑战", "贏得全部{{0}}個階梯挑戰"],
    "precise_best": ["Best: {{0}}/{{1}}", "Record : {{0}}/{{1}}", "Bestwert: {{0}}/{{1}}", "최고: {{0}}/{{1}}",
                     "ベスト: {{0}}/{{1}}", "最佳：{{0}}/{{1}}", "最佳：{{0}}/{{1}}"],
    "vovude_best": ["Best score", "Meilleur score", "Bestwert", "최고 점수", "ベストスコア", "最高分", "最高分"],
    "challenge_coming_soon": ["This challenge is coming soon!", "Ce défi arrive bientôt !", "Diese Herausforderung kommt bald!",
                              "이 도전은 곧 열려요!", "このチャレンジはもうすぐ登場！", "此挑战即将推出！", "此挑戰即將推出！"],
    "dont_drop_part": ["Part {{0}}", "Partie {{0}}", "Teil {{0}}", "파트 {{0}}", "パート{{0}}", "第{{0}}部分", "第{{0}}部分"],
    "dont_drop_levels": ["Levels {{0}}-{{1}}", "Niveaux {{0}}-{{1}}", "Level {{0}}-{{1}}", "레벨 {{0}}-{{1}}",
                         "レベル{{0}}-{{1}}", "第{{0}}-{{1}}关", "第{{0}}-{{1}}關"],
    "dont_drop_part_unlocked": ["Level {{0}}-{{1}} has been unlocked!", "Niveaux {{0}}-{{1}} débloqués !",
                                "Level {{0}}-{{1}} freigeschaltet!", "레벨 {{0}}-{{1}}이 열렸어요!",
                                "レベル{{0}}-{{1}}が解放されました！", "第{{0}}-{{1}}关已解锁！", "第{{0}}-{{1}}關已解鎖！"],
    "challenge_play": ["Play", "Jouer", "Spielen", "플레이", "プレイ", "开始", "開始"],
    "challenge_later": ["Later", "Plus tard", "Später", "나중에", "あとで", "稍后", "稍後"],
    "challenge_intro_body": ["A new challenge is open!", "Un nouveau défi est ouvert !", "Eine neue Herausforderung ist offen!",
                             "새 도전이 열렸어요!", "新しいチャレンジが開きました！", "新挑战已开启！", "新挑戰已開啟！"],
    "challenge_locked": ["Locked", "Verrouillé", "Gesperrt", "잠김", "ロック中", "未解锁", "未解鎖"],
}


def write(name, body, size=96, meta=None):
    uiart.write_svg(SPRITES, name, body, size, meta)


def pictures():
    for name, colour in TILES.items():
        write("tile_" + name, f'  <rect x="4" y="4" width="88" height="88" rx="26" fill="{colour}" {LINE}/>\n'
              '  <rect x="14" y="12" width="68" height="14" rx="7" fill="#ffffff" fill-opacity="0.35"/>\n',
              meta={"border": [34, 34, 34, 34], "rasterScale": 2})
    write("tab_on", f'  <rect x="4" y="4" width="88" height="88" rx="26" fill="#ffffff" {LINE}/>\n',
          meta={"border": [34, 34, 34, 34], "rasterScale": 2})
    write("tab_off", f'  <rect x="4" y="4" width="88" height="88" rx="26" fill="#c9d1dc" {LINE}/>\n',
          meta={"border": [34, 34, 34, 34], "rasterScale": 2})
    write("badge_dot", f'  <circle cx="48" cy="48" r="40" fill="#e8553f" {LINE}/>\n')
    write("padlock", f'  <path d="M30 44 L30 30 Q30 12 48 12 Q66 12 66 30 L66 44" fill="none" {LINE} stroke-width="10"/>\n'
          f'  <rect x="18" y="42" width="60" height="46" rx="10" fill="#ffc83d" {LINE}/>\n'
          f'  <circle cx="48" cy="62" r="6" fill="{INK}"/>\n')
    write("play", f'  <path d="M30 16 L80 48 L30 80 Z" fill="#ffffff" {LINE}/>\n')
    write("check", f'  <path d="M16 50 L38 72 L80 26" fill="none" stroke="#ffffff" stroke-width="16" stroke-linecap="round" '
          f'stroke-linejoin="round"/>\n  <path d="M16 50 L38 72 L80 26" fill="none" {LINE}/>\n')
    write("icon_ladder", f'  <path d="M28 10 L28 86 M68 10 L68 86" fill="none" {LINE} stroke-width="10"/>\n'
          f'  <path d="M28 26 L68 26 M28 48 L68 48 M28 70 L68 70" fill="none" {LINE} stroke-width="8"/>\n')
    # The three modes: a glass carried without spilling, a cup flipped over, a line drawn to the mark.
    write("mode_dont_drop", f'  <path d="M26 30 L70 30 L64 84 L32 84 Z" fill="#a9def5" {LINE}/>\n'
          '  <path d="M30 50 L66 50 L63 80 L33 80 Z" fill="#4fb3ef"/>\n'
          f'  <path d="M26 30 L70 30 L64 84 L32 84 Z" fill="none" {LINE}/>\n'
          f'  <path d="M48 6 Q40 18 48 22 Q56 18 48 6 Z" fill="#4fb3ef" {LINE}/>\n', size=96)
    write("mode_flip", f'  <path d="M26 70 L70 70 L64 16 L32 16 Z" fill="#a9def5" {LINE}/>\n'
          f'  <path d="M16 84 L80 84" fill="none" {LINE}/>\n'
          f'  <path d="M76 34 Q90 48 78 62 M70 60 L78 62 L80 54" fill="none" {LINE}/>\n')
    # The water in the Vovude tab's glass, drawn white over the glass picture's frame and tinted with the
    # equipped water.
    uiart.write_picture(SPRITES, "vovude_water", 160, 200,
                        ['<path d="M16 84 L23 184 Q24 190 31 190 L129 190 Q136 190 137 184 L144 84 Z" fill="#ffffff"/>'])
    write("mode_precise", f'  <circle cx="48" cy="48" r="38" fill="#ffffff" {LINE}/>\n'
          f'  <circle cx="48" cy="48" r="24" fill="#f05a6e" {LINE}/>\n'
          f'  <circle cx="48" cy="48" r="10" fill="#ffffff" {LINE}/>\n')


def txt(s, size, color=INK, loc=None, wrap=False):
    comps = text(s, size, color, loc=loc)
    comps[0]["wrap"] = wrap
    return comps


def badge(id, pos=(0, 0), anchor=(1, 1), size=56):
    return node("Badge", rect(anchor, pos, (size, size)), [image(C + "badge_dot")], id=id, active=False)


def tile_template():
    def panel(name, face, children, id):
        return node(name, rect(STRETCH, (0, 0), (0, 0)), [image(C + "tile_" + face, kind="Sliced")], children, id=id, active=False)
    coin = lambda y: icon("Coin", "coin", (-58, y), (70, 36))
    panels = [
        panel("Locked", "locked", [icon("Lock", C + "padlock", (0, 10), (96, 96)),
                                   node("Text", rect(CENTRE, (0, -78), (210, 60)), txt("Win level 5", 30, W, wrap=True), id="lockedText")],
              "panelLocked"),
        panel("Unlocked", "unlocked", [coin(-70), node("Price", rect(CENTRE, (22, -70), (130, 56)), txt("100", 40, W), id="priceText")],
              "panelUnlocked"),
        panel("NoCoins", "nocoins", [coin(-70), node("Price", rect(CENTRE, (22, -70), (130, 56)), txt("100", 40, "#e8553f"),
                                                     id="noCoinsPrice"), badge("noCoinsBadge", (-6, -6))], "panelNoCoins"),
        panel("Playable", "playable", [icon("Play", C + "play", (0, 10), (90, 90)), coin(-78),
                                       node("Reward", rect(CENTRE, (22, -78), (130, 50)), txt("150", 36, W), id="playableReward")],
              "panelPlayable"),
        panel("Failed", "failed", [icon("Video", "icon_video", (0, 10), (90, 90)), coin(-78),
                                   node("Reward", rect(CENTRE, (22, -78), (130, 50)), txt("150", 36, W), id="failedReward")],
              "panelFailed"),
        panel("Completed", "completed", [icon("Check", C + "check", (0, -10), (110, 110))], "panelCompleted"),
    ]
    number = node("Number", rect(TOP, (0, -40), (200, 64)), txt("1", 54, W), id="levelText")
    item = {"type": "ChallengesItem", "button": ref("tile"), "levelText": ref("levelText"), "priceText": ref("priceText"),
            "panelLocked": ref("panelLocked"), "panelLockedText": ref("lockedText"), "panelUnlocked": ref("panelUnlocked"),
            "panelNoCoins": ref("panelNoCoins"), "panelNoCoinsPriceText": ref("noCoinsPrice"),
            "panelNoCoinsBadge": ref("noCoinsBadge"), "panelPlayable": ref("panelPlayable"),
            "panelPlayableRewardText": ref("playableReward"), "panelFailed": ref("panelFailed"),
            "panelFailedRewardText": ref("failedReward"), "panelCompleted": ref("panelCompleted"), "badge": ref("badge")}
    # Touches land on the tile itself; its panels only draw.
    for p in panels:
        p["components"][1]["raycastTarget"] = False
    return node("ChallengesItem", rect(CENTRE, (0, 0), (230, 250)),
                [image(C + "tile_locked", kind="Sliced", raycast=True), {"type": "ButtonEx"}, item],
                panels + [number, badge("badge", (-6, -6))], id="tile")


def tab(i, label_id, icon_sprite, badge_id):
    x = -432 + i * 216
    return node(f"Tab{i}", rect(TOP, (x, -300), (204, 150)), [image(C + "tab_off", kind="Sliced", raycast=True), {"type": "ButtonEx"}], [
        icon("Icon", icon_sprite, (0, 22), (74, 74)),
        node("Label", rect(CENTRE, (0, -42), (192, 50)), txt("", 30, INK, loc=label_id)),
        badge(badge_id, (-4, -4), size=50)], id=f"tab{i}")


def ladder_page():
    grid = node("Content", rect(TOP, (0, -420), (1000, 1330), pivot=(0.5, 1)),
                [{"type": "GridLayoutGroup", "cellSize": [230, 250], "spacing": [20, 20], "constraint": "FixedColumnCount",
                  "constraintCount": 4, "childAlignment": "UpperCenter"}], id="challengeContent")
    progress = node("PanelProgress", rect(BOTTOM, (0, 200), (940, 230)), [image("panel", kind="Sliced")], [
        node("Text", rect(CENTRE, (0, 40), (860, 100)), txt("", 36, INK, loc="challenge_progress", wrap=True)),
        node("Bar", rect(CENTRE, (0, -50), (760, 56)), [image("ink_back", kind="Sliced")], [
            node("Fill", rect(STRETCH, (0, 0), (-16, -16)), [dict(image("ink_fill"), imageType="Filled", fillMethod="Horizontal",
                                                                   fillAmount=0)], id="progressFill")])],
                    id="challengePanelProgress", active=False)
    return node("PageLadder", rect(STRETCH, (0, 0), (0, 0)), [], [grid, progress], id="pageLadder")


def part_button(i, start, end, y):
    return node(f"Part{i}", rect(TOP, (0, y), (820, 210)), [image("button_blue", kind="Sliced", raycast=True), {"type": "ButtonEx"}], [
        node("Title", rect(CENTRE, (-120, 30), (460, 80)), [dict(txt("", 54, W, loc="dont_drop_part")[0])] +
             [{"type": "LocalizedText", "ID": "dont_drop_part", "data": [{"key": "0", "value": str(i)}]}]),
        node("Levels", rect(CENTRE, (-120, -40), (460, 60)), [txt("", 36, W)[0]] +
             [{"type": "LocalizedText", "ID": "dont_drop_levels", "data": [{"key": "0", "value": str(start)}, {"key": "1", "value": str(end)}]}]),
        icon("Play", C + "play", (300, 0), (100, 100)),
        node("Locked", rect(STRETCH, (0, 0), (0, 0)), [image(C + "tile_locked", kind="Sliced")], [
            icon("Lock", C + "padlock", (300, 0), (110, 110)),
            node("Title", rect(CENTRE, (-120, 0), (460, 80)), [txt("", 54, W)[0], {"type": "LocalizedText", "ID": "dont_drop_part",
                                                                                  "data": [{"key": "0", "value": str(i)}]}])],
             id=f"zzLocked{i}", active=False),
        badge(f"zzBadge{i}", (-6, -6)),
    ], id=f"zzPart{i}")


def mode_header(title_id, picture):
    return [node("Title", rect(TOP, (0, -440), (900, 100)), txt("", 70, INK, loc=title_id)),
            icon("Picture", C + picture, (0, -680), (320, 320), anchor=TOP)]


def play_button(id, y):
    return button("Play", "button_green", (0, y), (560, 170), TOP, [
        label("Text", "Play", 64, (0, 8), (460, 110), color=W, loc="challenge_play")], id=id)


def dont_drop_page():
    parts = [part_button(1, 1, 10, -940), part_button(2, 11, 15, -1180), part_button(3, 16, 20, -1420)]
    return node("PageZeduZizor", rect(STRETCH, (0, 0), (0, 0)), [], mode_header("dont_drop_title", "mode_dont_drop") + parts,
                id="pageZeduZizor", active=False)


def vovude_page():
    locked = node("Locked", rect(TOP, (0, -1050), (900, 260)), [image("panel", kind="Sliced")], [
        icon("Lock", C + "padlock", (-340, 0), (110, 110)),
        node("Text", rect(CENTRE, (70, 0), (680, 200)), txt("", 40, INK, wrap=True), id="vovudeProgressText")],
        id="vovudeLocked", active=False)
    unlocked = node("Unlocked", rect(STRETCH, (0, 0), (0, 0)), [], [
        node("Best", rect(TOP, (0, -910), (500, 60)), txt("", 40, INK, loc="vovude_best")),
        node("Score", rect(TOP, (0, -1000), (500, 110)), txt("0", 90, INK), id="vovudeScore"),
        play_button("vovudePlay", -1200)], id="vovudeUnlocked", active=False)
    # The picture is the player's own glass, water and smiling face; the view puts in the equipped skins.
    header = mode_header("vovude_glass_title", "mode_flip")
    header[1] = node("Picture", rect(TOP, (0, -680), (256, 320)), [], [
        node("Water", rect(STRETCH, (0, 0), (0, 0)), [image("Sprites/Challenges/vovude_water", color="#4fb3ef")], id="vovudeWater"),
        node("Glass", rect(STRETCH, (0, 0), (0, 0)), [image("Cosmetics/Glasses/glass-0")], id="vovudeGlass"),
        node("Face", rect(CENTRE, (0, -40), (144, 96)), [image("Cosmetics/Faces/jolvy-0")], id="vovudeFace")])
    return node("PageVovude", rect(STRETCH, (0, 0), (0, 0)), [], header + [locked, unlocked],
                id="pageVovude", active=False)


def precise_page():
    locked = node("Locked", rect(TOP, (0, -1050), (900, 260)), [image("panel", kind="Sliced")], [
        icon("Lock", C + "padlock", (-340, 0), (110, 110)),
        node("Text", rect(CENTRE, (70, 0), (680, 200)), txt("", 40, INK, wrap=True), id="preciseLockedText")],
        id="preciseLocked", active=False)
    unlocked = node("Unlocked", rect(STRETCH, (0, 0), (0, 0)), [], [
        node("Score", rect(TOP, (0, -1000), (700, 110)), txt("", 70, INK), id="preciseScore"),
        play_button("precisePlay", -1200)], id="preciseUnlocked", active=False)
    return node("PagePrecise", rect(STRETCH, (0, 0), (0, 0)), [], mode_header("precise_title", "mode_precise") + [locked, unlocked],
                id="pagePrecise", active=False)


def turn_on_page():
    # The picture comes from the mode screens' generator (tools/art/make_challenge_modes.py).
    header = [node("Title", rect(TOP, (0, -440), (900, 100)), txt("", 70, INK, loc="turn_on_title")),
              icon("Picture", "Sprites/ChallengeModes/mode_turn_on", (0, -680), (320, 320), anchor=TOP)]
    return node("PageTurnOn", rect(STRETCH, (0, 0), (0, 0)), [], header + [
        node("Progress", rect(TOP, (0, -1000), (700, 110)), txt("", 70, INK), id="turnOnProgress"),
        play_button("turnOnPlay", -1200)], id="pageTurnOn", active=False)


def hub():
    back = button("Back", "Sprites/Shell/button-grey", (40, -40), (150, 150), (0, 1), [
        icon("Icon", "Sprites/Settings/icon-back", (-4, 4), (90, 90))], id="back")
    back["components"][0]["pivot"] = [0, 1]
    top = [back,
           node("Title", rect(TOP, (0, -115), (500, 110)), txt("", 76, INK, loc="challenges_title")),
           node("PanelCoins", rect(TOP, (400, -115), (240, 96)), [image("pill", kind="Sliced"),
                                                                 {"type": "PanelCoins", "valueText": ref("coinsText")}],
                [icon("Coin", "coin", (-70, 0), (110, 56)), label("Amount", "0", 40, (30, 0), (140, 80), id="coinsText")])]
    tabs = [tab(0, "challenges_tab_ladder", C + "icon_ladder", "badgeLadder"), tab(1, "dont_drop_title", C + "mode_dont_drop", "badgeZZ"),
            tab(2, "vovude_glass_title", C + "mode_flip", "badgeVovude"), tab(3, "precise_title", C + "mode_precise", "badgePrecise"),
            tab(4, "turn_on_title", "Sprites/ChallengeModes/mode_turn_on", "badgeTurnOn")]
    pages = [ladder_page(), dont_drop_page(), vovude_page(), precise_page(), turn_on_page()]
    page_ids = ["pageLadder", "pageZeduZizor", "pageVovude", "pagePrecise", "pageTurnOn"]
    tab_group = {"type": "TabGroup",
                 "pages": [{"tab": ref(f"tab{i}"), "page": ref(p), "image": ref(f"tab{i}"), "activeSprite": C + "tab_on",
                            "inactiveSprite": C + "tab_off"} for i, p in enumerate(page_ids)]}
    canvas = {"name": "Challenges Canvas", "id": "canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand", "sortingOrder": 100},
        {"type": "RectTransform"}, tab_group],
        "children": [node("Backdrop", rect(STRETCH, (0, 0), (0, 0)), [image(None, color="#eef3f7", raycast=True, aspect=False)])]
        + pages + top + tabs, "id": "tabs"}
    refs = {"tabGroup": "tabs", "badgeChallenge": "badgeLadder", "badgeZeduZizor": "badgeZZ", "badgeVovude": "badgeVovude",
            "badgePrecise": "badgePrecise", "challengeContent": "challengeContent", "challengePanelProgress": "challengePanelProgress",
            "challengePanelProgressFill": "progressFill", "zeduZizorPanelLockedPart1": "zzLocked1",
            "zeduZizorPanelLockedPart2": "zzLocked2", "zeduZizorPanelLockedPart3": "zzLocked3", "zeduZizorBadgePart1": "zzBadge1",
            "zeduZizorBadgePart2": "zzBadge2", "zeduZizorBadgePart3": "zzBadge3", "vovudePanelProgress": "vovudeLocked",
            "vovudePanelProgressText": "vovudeProgressText", "vovudePanelUnlocked": "vovudeUnlocked", "vovudeScoreText": "vovudeScore",
            "vovudeGlass": "vovudeGlass", "vovudeFace": "vovudeFace", "vovudeWater": "vovudeWater",
            "precisePanelLocked": "preciseLocked", "precisePanelLockedText": "preciseLockedText",
            "precisePanelUnlocked": "preciseUnlocked", "precisePanelScoreText": "preciseScore", "buttonHome": "back",
            "buttonZeduZizorPart1": "zzPart1", "buttonZeduZizorPart2": "zzPart2", "buttonZeduZizorPart3": "zzPart3",
            "buttonVovudePlay": "vovudePlay", "buttonPrecisePlay": "precisePlay", "buttonTurnOnPlay": "turnOnPlay",
            "turnOnProgressText": "turnOnProgress"}
    uiart.keep_clear_of_banner(canvas)
    view = {"type": "ChallengesController", "challengeItem": "Views/ChallengesItem"}
    view.update({k: ref(v) for k, v in refs.items()})
    return {"objects": [canvas, {"name": "Challenges", "components": [view]}]}


def popup(name, controller, window_children, sorting=120):
    window = node("Window", rect(CENTRE, (0, 60), (900, 1000)), [image("panel", kind="Sliced")], window_children)
    skip = node("Skip", rect(CENTRE, (0, -560), (460, 100)), [{"type": "Touchable"}, {"type": "ButtonEx"}],
                [label("Text", "Later", 44, (0, 0), (440, 90), color=W, loc="challenge_later")], id="skip")
    root = node(name, {"type": "RectTransform"}, [
        {"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand", "sortingOrder": sorting},
        {"type": "Image", "color": "#2b303dcc", "raycastTarget": True}], [window, skip], id="root")
    return {"objects": [root, {"name": name, "components": [controller]}]}


def tutorial_challenges():
    images = [icon(f"Image{i}", C + p, (0, 120), (360, 360), id=f"image{i}")
              for i, p in enumerate(("mode_dont_drop", "mode_flip", "mode_precise"))]
    children = [node("Title", rect(CENTRE, (0, 390), (800, 110)), txt("", 72, INK), id="title")] + images + [
        label("Body", "A new challenge is open!", 44, (0, -150), (800, 80), loc="challenge_intro_body"),
        button("Play", "button_green", (0, -330), (560, 170), children=[
            label("Text", "Play", 64, (0, 8), (460, 110), color=W, loc="challenge_play")], id="play")]
    controller = {"type": "TutorialChallengesController", "challengeTitleText": ref("title"),
                  "challengeImages": [ref(f"image{i}") for i in range(3)], "buttonPlay": ref("play"), "buttonSkip": ref("skip")}
    return popup("TutorialChallenges", controller, children)


def part_unlocked():
    children = [node("Title", rect(CENTRE, (0, 390), (800, 110)), txt("", 72, INK, loc="dont_drop_title")),
                icon("Image", C + "mode_dont_drop", (0, 130), (340, 340)),
                node("Text", rect(CENTRE, (0, -150), (820, 100)), txt("", 48, INK), id="text"),
                button("Play", "button_green", (0, -330), (560, 170), children=[
                    label("Text", "Play", 64, (0, 8), (460, 110), color=W, loc="challenge_play")], id="play")]
    controller = {"type": "ZeduZizorPart2UnlockedController", "text": ref("text"), "buttonPlay": ref("play"), "buttonSkip": ref("skip")}
    return popup("ZeduZizorPart2Unlocked", controller, children)


def save(path, data):
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    pictures()
    save("resources/Views/ChallengesItem.json", tile_template())
    save("resources/Scenes/Challenges.json", hub())
    save("resources/Scenes/TutorialChallenges.json", tutorial_challenges())
    save("resources/Scenes/ZeduZizorPart2Unlocked.json", part_unlocked())
    uiart.write_texts(os.path.join(ROOT, "resources", "Localization", "RewardsChallenges"), LANGS, TEXTS)
