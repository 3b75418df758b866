#!/usr/bin/env python3
"""Writes the menu over the level and its popups: the pictures (resources/Sprites/Menu), the menu's
nodes for the home scene (menu_nodes(), which make_shell.py places in Main.json), the scenes "GDPR",
"TOS", "Review", "TutorialStars" and "PreviewAnswer", the debug panel template
(resources/Screens/PanelDebug.json, placed in Game.json) and the texts (resources/Localization/Menu).
Same look as the other screens: flat shapes, dark outlines, the level items' palette.

Run from the repository root: python3 tools/art/make_menu.py (then python3 tools/art/make_shell.py)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import uiart  # noqa: E402
from uiart import INK, LANGS, ROOT, write_json  # noqa: E402
from make_result_views import rect, node, image, text, label, button, icon, ref, TOP, BOTTOM, CENTRE, STRETCH  # noqa: E402

SPRITES = os.path.join(ROOT, "resources", "Sprites", "Menu")
M = "Sprites/Menu/"
SH = "Sprites/Shell/"
WHITE = "#ffffff"
LINE = 'stroke="%s" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"' % INK


def pictures():
    w = lambda name, body: uiart.write_svg(SPRITES, name, body)  # noqa: E731
    w("icon-consent", '  <path d="M48 10 L80 22 L78 50 Q74 74 48 86 Q22 74 18 50 L16 22 Z" fill="#8fd3fa" %s/>\n'
                      '  <path d="M34 48 L45 59 L64 38" fill="none" %s/>\n' % (LINE, LINE))
    w("icon-terms", '  <path d="M22 10 L62 10 L76 24 L76 86 L22 86 Z" fill="%s" %s/>\n'
                    '  <path d="M34 36 L64 36 M34 50 L64 50 M34 64 L54 64" fill="none" %s/>\n' % (WHITE, LINE, LINE))
    w("star-big", '  <path d="M48 8 L59 35 L88 37 L66 56 L73 85 L48 69 L23 85 L30 56 L8 37 L37 35 Z" fill="#fcd872" %s/>\n' % LINE)
    w("star-off", '  <path d="M48 8 L59 35 L88 37 L66 56 L73 85 L48 69 L23 85 L30 56 L8 37 L37 35 Z" fill="#dfe5ee" %s/>\n' % LINE)
    w("tap-hand", '  <path d="M40 18 Q40 10 47 10 Q54 10 54 18 L54 44 L70 47 Q80 49 78 60 L74 80 Q72 88 62 88 L44 88 '
                  'Q38 88 34 82 L20 60 Q16 54 22 51 Q28 48 33 54 L40 62 Z" fill="%s" %s/>\n' % (WHITE, LINE))
    w("answer", '  <rect x="8" y="8" width="80" height="80" rx="14" fill="#eef3f7" %s/>\n'
                '  <path d="M18 70 Q40 30 78 34" fill="none" stroke="#4fb3ef" stroke-width="8" stroke-linecap="round"/>\n'
                '  <path d="M58 20 L76 34 L58 46" fill="none" %s/>\n' % (LINE, LINE))
    w("switch-on", '  <rect x="4" y="26" width="88" height="44" rx="22" fill="#34c28a" %s/>\n'
                   '  <circle cx="70" cy="48" r="16" fill="%s" %s/>\n' % (LINE, WHITE, LINE))
    w("switch-off", '  <rect x="4" y="26" width="88" height="44" rx="22" fill="#8a96a8" %s/>\n'
                    '  <circle cx="26" cy="48" r="16" fill="%s" %s/>\n' % (LINE, WHITE, LINE))
    w("sad", '  <circle cx="48" cy="48" r="38" fill="#fcd872" %s/>\n  <circle cx="35" cy="40" r="5" fill="%s"/>\n'
             '  <circle cx="61" cy="40" r="5" fill="%s"/>\n  <path d="M32 66 Q48 54 64 66" fill="none" %s/>\n'
             % (LINE, INK, INK, LINE))


def caption(text_id, en, size=34, pos=(0, -70), box=(190, 50), color=WHITE):
    return node("Caption", rect(CENTRE, pos, box), text(en, size, color, loc=text_id))


def side_button(name, obj_id, face, picture, text_id, en, x, y, anchor):
    return node(name, rect(anchor, (x, y), (200, 200)), [image(SH + face, kind="Sliced", raycast=True), {"type": "ButtonEx"}],
                [icon("Icon", SH + picture, (0, 20), (96, 96)), caption(text_id, en)], id=obj_id)


def menu_nodes():
    """The menu's canvas (off until the home screen uses it) for the home scene."""
    left = [
        side_button("MenuSettings", "nmSettings", "button-grey.svg", "icon-settings.svg", "home_settings", "Settings", 130, -560, (0, 1)),
        side_button("MenuLevels", "nmLevels", "button-blue.svg", "icon-levels.svg", "home_levels", "Levels", 130, -790, (0, 1)),
        side_button("MenuChallenge", "nmChallenge", "button-blue.svg", "icon-challenges.svg", "home_challenges", "Challenges",
                    130, -1020, (0, 1)),
    ]
    right = [
        side_button("MenuShop", "nmShop", "button-blue.svg", "icon-shop.svg", "home_shop", "Shop", -130, -560, (1, 1)),
        side_button("MenuSkins", "nmSkins", "button-orange.svg", "icon-skins.svg", "home_skins", "Skins", -130, -790, (1, 1)),
        side_button("MenuFreeSpin", "nmFreeSpin", "button-orange.svg", "icon-wheel.svg", "free", "Free", -130, -1020, (1, 1)),
    ]
    for n in left + right:  # sprite names without the extension
        n["components"][1]["sprite"] = n["components"][1]["sprite"].replace(".svg", "")
        n["children"][0]["components"][1]["sprite"] = n["children"][0]["components"][1]["sprite"].replace(".svg", "")
    spin = right[2]
    spin["children"][1]["id"] = "nmFreeText"
    spin["children"].append(node("Timer", rect(CENTRE, (0, -70), (184, 50)), text("00:00:00", 28, WHITE), id="nmTimerText", active=False))
    tap = node("TapToPlay", rect(STRETCH, (0, 0), (0, 0)), [{"type": "Touchable"}, {"type": "ButtonEx"}], [
        node("Prompt", rect(BOTTOM, (0, 330), (760, 150)), [image("Sprites/Result/pill", kind="Sliced")], [
            icon("Hand", M + "tap-hand", (-290, 0), (110, 110)),
            label("Text", "Tap to play", 62, (60, 0), (540, 120), color=INK, loc="menu_tap_to_play")], id="nmPrompt"),
    ], id="nmTapToPlay", active=False)
    consent = node("MenuConsent", rect((0, 0), (110, 200), (140, 140)),
                   [image(SH + "button-grey", kind="Sliced", raycast=True), {"type": "ButtonEx"}],
                   [icon("Icon", M + "icon-consent", (0, 0), (90, 90))], id="nmConsent")
    promo = node("PanelCrossPromo", rect((1, 0), (-130, 200), (200, 200)),
                 [{"type": "PanelCrossPromo", "frame": ref("nmPromoFrame"), "placeholder": ref("nmPromoPlaceholder")}], [
                     node("Frame", rect(STRETCH, (0, 0), (0, 0)), [image("Sprites/Result/panel", kind="Sliced")], id="nmPromoFrame"),
                     node("Placeholder", rect(CENTRE, (0, 0), (120, 120)), [image(M + "answer")], id="nmPromoPlaceholder")],
                 id="nmCrossPromo", active=False)
    controller = {"type": "NewMenuController", "buttonSettings": ref("nmSettings"), "buttonShop": ref("nmShop"),
                  "buttonCosmetic": ref("nmSkins"), "buttonChallenge": ref("nmChallenge"), "buttonLevels": ref("nmLevels"),
                  "buttonFreeSpin": ref("nmFreeSpin"), "buttonFreeSpinFreeText": ref("nmFreeText"),
                  "buttonFreeSpinTimerText": ref("nmTimerText"), "crossPromo": ref("nmCrossPromo"),
                  "buttonsLeft": [ref(i) for i in ("nmSettings", "nmLevels", "nmChallenge", "nmConsent")],
                  "buttonsRight": [ref(i) for i in ("nmShop", "nmSkins", "nmFreeSpin")],
                  "tapToPlay": ref("nmTapToPlay"), "tapToPlayText": ref("nmPrompt"), "panelGDPR": ref("nmConsent"),
                  "canvasGroup": ref("newMenu")}
    canvas = {"name": "New Menu", "id": "newMenu", "active": False,
              "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand", "sortingOrder": 20},
                             rect_root(), {"type": "CanvasGroup"}, controller],
              "children": [tap] + left + right + [consent, promo]}
    uiart.keep_clear_of_banner(canvas)
    return canvas


def rect_root():
    return {"type": "RectTransform"}


def home_buttons():
    """The consent and terms buttons of the old home screen, top left."""
    def small(name, obj_id, picture, x):
        return node(name, rect((0, 1), (x, -110), (130, 130)), [image(SH + "button-grey", kind="Sliced", raycast=True), {"type": "ButtonEx"}],
                    [icon("Icon", M + picture, (0, 4), (84, 84))], id=obj_id)
    return [small("Consent", "homeConsent", "icon-consent", 100), small("Terms", "homeTerms", "icon-terms", 250)]


def popup_root(name, comps, children, order=140):
    return node(name, rect_root(), [
        {"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand", "sortingOrder": order},
        {"type": "Image", "color": "#2b303dcc", "raycastTarget": True}] + comps, children)


def wide_button(name, obj_id, face, text_id, en, pos, size=(560, 150)):
    return button(name, "Sprites/Result/" + face, pos, size, children=[label("Text", en, 52, (0, 6), (size[0] - 40, 110), color=WHITE, loc=text_id)],
                  id=obj_id)


def window(children, size=(920, 1100), pos=(0, 40), obj_id="window"):
    return node("Window", rect(CENTRE, pos, size), [image("Sprites/Result/panel", kind="Sliced")], children, id=obj_id)


def body(text_id, en, pos, box=(800, 300), size=40):
    n = label("Body", en, size, pos, box, loc=text_id)
    n["components"][1].update(wrap=True, bestFit=True, minSize=18)
    return n


def gdpr_scene():
    def panel(name, obj_id, children):
        return node(name, rect(CENTRE, (0, 40), (920, 1200)), [image("Sprites/Result/panel", kind="Sliced")], children, id=obj_id, active=False)

    def switch(obj_id, text_id, en, y):
        return node("Switch " + en, rect(CENTRE, (0, y), (780, 130)), [], [
            label("Label", en, 44, (-120, 0), (520, 110), loc=text_id, align="MiddleLeft"),
            node("Toggle", rect(CENTRE, (280, 0), (190, 110)), [image(None, color="#ffffff00", raycast=True),
                                                                 {"type": "ButtonEx"},
                                                                 {"type": "ToggleSetting", "isOn": True, "knobOn": ref(obj_id + "On"),
                                                                  "knobOff": ref(obj_id + "Off")}],
                 [node("On", rect(CENTRE, (0, 0), (170, 170)), [image(M + "switch-on")], id=obj_id + "On"),
                  node("Off", rect(CENTRE, (0, 0), (170, 170)), [image(M + "switch-off")], id=obj_id + "Off", active=False)],
                 id=obj_id)])

    intro = panel("Panel Intro", "gdprIntro", [
        icon("Icon", M + "icon-consent", (0, 430), (170, 170)),
        label("Title", "Your privacy", 66, (0, 290), (820, 100), loc="gdpr_title"),
        body("gdpr_intro_body", "We use your data to show ads that suit you and to learn how the game is played.", (0, 70)),
        wide_button("AcceptAll", "gdprAcceptAll", "button_green", "gdpr_accept_all", "Accept all", (0, -250)),
        wide_button("Manage", "gdprManage", "button_blue", "gdpr_manage", "Manage", (0, -430))])
    settings_intro = panel("Panel Settings Intro", "gdprSettingsIntro", [
        label("Title", "Your choices", 66, (0, 400), (820, 100), loc="gdpr_choices_title"),
        body("gdpr_choices_body", "Choose what the game may do with your data. You can change it later in the settings.", (0, 150)),
        wide_button("Next", "gdprNext", "button_green", "gdpr_next", "Next", (0, -250)),
        wide_button("Back", "gdprIntroBack", "button_blue", "gdpr_back", "Back", (0, -430))])
    settings = panel("Panel Settings", "gdprSettings", [
        label("Title", "Your choices", 66, (0, 430), (820, 100), loc="gdpr_choices_title"),
        switch("gdprToggleAnalytics", "gdpr_analytics", "Analytics", 200),
        switch("gdprToggleAds", "gdpr_ads", "Personalised ads", 40),
        wide_button("Accept", "gdprAccept", "button_green", "gdpr_accept", "Accept", (0, -330))])
    sad = panel("Panel Sad", "gdprSad", [
        icon("Icon", M + "sad", (0, 400), (180, 180)),
        body("gdpr_sad_body", "Without your consent the ads you see will be less relevant to you.", (0, 150)),
        wide_button("Understand", "gdprUnderstand", "button_green", "gdpr_understand", "I understand", (0, -250)),
        wide_button("Back", "gdprSadBack", "button_blue", "gdpr_back", "Back", (0, -430))])
    controller = {"type": "GDPRController", "panelIntro": ref("gdprIntro"), "panelSettingsIntro": ref("gdprSettingsIntro"),
                  "panelSettings": ref("gdprSettings"), "panelSad": ref("gdprSad"), "toggleAnalytics": ref("gdprToggleAnalytics"),
                  "toggleAds": ref("gdprToggleAds"), "buttonAcceptAll": ref("gdprAcceptAll"), "buttonIntroSettings": ref("gdprManage"),
                  "buttonSettingsIntroNext": ref("gdprNext"), "buttonSettingsIntroBack": ref("gdprIntroBack"),
                  "buttonAcceptNewSettings": ref("gdprAccept"), "buttonUnderstand": ref("gdprUnderstand"),
                  "buttonSadBack": ref("gdprSadBack")}
    return {"objects": [popup_root("GDPR", [controller], [intro, settings_intro, settings, sad], order=160)]}


def tos_scene():
    win = window([
        icon("Icon", M + "icon-terms", (0, 400), (170, 170)),
        label("Title", "Terms of service", 64, (0, 260), (820, 100), loc="tos_title"),
        body("tos_body", "By playing you agree to the terms of service and the privacy policy.", (0, 40)),
        wide_button("Close", "tosClose", "button_green", "tos_accept", "Accept", (0, -370))])
    return {"objects": [popup_root("TOS", [{"type": "TOSController", "window": ref("window"), "buttonClose": ref("tosClose")}], [win])]}


def review_scene():
    stars = [button("Star%d" % (i + 1), M + "star-big", (-320 + i * 160, -110), (150, 150), kind="Simple", id="star%d" % (i + 1))
             for i in range(5)]
    win = window([
        label("Title", "Enjoying the game?", 62, (0, 200), (820, 100), loc="review_title"),
        body("review_body", "Tap a star to rate it.", (0, 60), box=(800, 120)),
    ] + stars + [
        button("Close", "Sprites/Result/round_white", (390, 310), (120, 120), kind="Simple",
               children=[icon("Icon", "Sprites/Result/icon_close", (0, 0), (70, 70))], id="reviewClose")],
        size=(920, 680))
    comp = {"type": "ReviewController", "window": ref("window"), "buttonStars": [ref("star%d" % (i + 1)) for i in range(5)],
            "buttonClose": ref("reviewClose")}
    return {"objects": [popup_root("Review", [comp], [win])]}


def tutorial_stars_scene():
    stars = [icon("Star%d" % (i + 1), M + "star-big", (-200 + i * 200, 230 + (40 if i == 1 else 0)), (170, 170)) for i in range(3)]
    content = window(stars + [
        label("Title", "Earn three stars", 64, (0, 420), (820, 100), loc="tutorial_stars_title"),
        body("tutorial_stars_body", "The less ink you use, the more stars you earn.", (0, -20)),
        wide_button("Skip", "tutorialSkip", "button_green", "tutorial_got_it", "Got it", (0, -370))], obj_id="content")
    return {"objects": [popup_root("TutorialStars", [{"type": "TutorialController", "content": ref("content"),
                                                       "buttonSkip": ref("tutorialSkip"), "skipDelay": 0.5}], [content], order=120)]}


def preview_answer_scene():
    content = window([
        icon("Picture", M + "answer", (0, 330), (260, 260)),
        label("Title", "Want three stars?", 64, (0, 140), (820, 100), loc="preview_answer_title"),
        body("preview_answer_body", "See how this level is solved with less ink.", (0, 10), box=(800, 140)),
        wide_button("ShowMe", "previewShowMe", "button_green", "preview_answer_show_me", "Show me", (0, -230)),
        wide_button("Skip", "previewSkip", "button_blue", "preview_answer_skip", "No, thanks", (0, -410))], obj_id="content")
    comp = {"type": "PreviewAnswerController", "content": ref("content"), "buttonSkip": ref("previewSkip"),
            "buttonShowMe": ref("previewShowMe"), "skipDelay": 0.5}
    return {"objects": [popup_root("PreviewAnswer", [comp], [content], order=30)]}


def debug_panel():
    """The testers' panel for the level scene; it hides itself unless the setting debugPanel is 1."""
    def b(name, obj_id, text_id, en, pos, face="button_blue", size=(300, 100)):
        n = button(name, "Sprites/Result/" + face, pos, size, children=[label("Text", en, 34, (0, 4), (size[0] - 20, 80), color=WHITE, loc=text_id)],
                   id=obj_id)
        return n
    buttons = [
        b("DebugSkip", "dbgSkip", "debug_skip", "Skip level", (-320, 130), "button_green"),
        b("DebugVariantA", "dbgVariantA", "debug_variant_a", "Variant A", (0, 130)),
        b("DebugVariantB", "dbgVariantB", "debug_variant_b", "Variant B", (320, 130)),
        b("DebugVariantC", "dbgVariantC", "debug_variant_c", "Variant C", (-320, 10)),
        b("DebugBannerNow", "dbgBannerNow", "debug_banner_now", "Banner: now", (0, 10)),
        b("DebugBannerLater", "dbgBannerLater", "debug_banner_later", "Banner: level 10", (320, 10)),
        b("DebugAppOpenOn", "dbgAppOpenOn", "debug_app_open_on", "App-open ads on", (-320, -110), "button_orange"),
        b("DebugAppOpenOff", "dbgAppOpenOff", "debug_app_open_off", "App-open ads off", (0, -110), "button_orange"),
        b("DebugSkins", "dbgSkins", "debug_skins", "Skin browser", (320, -110), "button_purple"),
    ]
    comp = {"type": "PanelDebug", "buttonSkip": ref("dbgSkip"), "buttonVariantA": ref("dbgVariantA"),
            "buttonVariantB": ref("dbgVariantB"), "buttonVariantC": ref("dbgVariantC"), "buttonBannerNow": ref("dbgBannerNow"),
            "buttonBannerLater": ref("dbgBannerLater"), "buttonAppOpenOn": ref("dbgAppOpenOn"),
            "buttonAppOpenOff": ref("dbgAppOpenOff"), "buttonCosmeticBrowser": ref("dbgSkins")}
    # High on the screen: a result's own buttons lie at the bottom, where the panel would cover them.
    panel = node("Panel", rect(TOP, (0, -640), (1000, 420)), [image("Sprites/Result/panel", kind="Sliced", raycast=True)], buttons)
    root = {"name": "PanelDebug", "id": "panelDebugRoot",
            "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand", "sortingOrder": 25},
                           rect_root(), comp],
            "children": [panel]}
    uiart.keep_clear_of_banner(root)
    return root


TEXTS = {
    "menu_tap_to_play": ["Tap to play", "Touchez pour jouer", "Tippen zum Spielen", "탭하여 플레이", "タップしてプレイ", "点击开始", "點擊開始"],
    "gdpr_title": ["Your privacy", "Votre vie privée", "Deine Privatsphäre", "개인정보 보호", "プライバシー", "您的隐私", "您的隱私"],
    "gdpr_intro_body": ["We use your data to show ads that suit you and to learn how the game is played.",
                        "Nous utilisons vos données pour afficher des publicités adaptées et comprendre comment le jeu est joué.",
                        "Wir nutzen deine Daten für passende Werbung und um zu sehen, wie das Spiel gespielt wird.",
                        "맞춤 광고를 보여 주고 게임 이용 방식을 알아보기 위해 데이터를 사용합니다.",
                        "あなたに合った広告の表示と、ゲームの遊ばれ方を知るためにデータを使います。",
                        "我们使用您的数据来展示适合您的广告，并了解游戏的玩法。",
                        "我們使用您的資料來顯示適合您的廣告，並了解遊戲的玩法。"],
    "gdpr_accept_all": ["Accept all", "Tout accepter", "Alle akzeptieren", "모두 동의", "すべて同意", "全部接受", "全部接受"],
    "gdpr_manage": ["Manage", "Gérer", "Verwalten", "관리", "管理", "管理", "管理"],
    "gdpr_choices_title": ["Your choices", "Vos choix", "Deine Auswahl", "선택 사항", "あなたの選択", "您的选择", "您的選擇"],
    "gdpr_choices_body": ["Choose what the game may do with your data. You can change it later in the settings.",
                          "Choisissez ce que le jeu peut faire de vos données. Vous pourrez changer d'avis plus tard.",
                          "Wähle, was das Spiel mit deinen Daten tun darf. Du kannst es später ändern.",
                          "게임이 데이터를 어떻게 사용할지 선택하세요. 나중에 바꿀 수 있습니다.",
                          "ゲームがデータをどう使うか選んでください。後で変更できます。",
                          "选择游戏可以如何使用您的数据。之后可以更改。",
                          "選擇遊戲可以如何使用您的資料。之後可以更改。"],
    "gdpr_next": ["Next", "Suivant", "Weiter", "다음", "次へ", "下一步", "下一步"],
    "gdpr_back": ["Back", "Retour", "Zurück", "뒤로", "戻る", "返回", "返回"],
    "gdpr_analytics": ["Analytics", "Statistiques", "Analyse", "분석", "分析", "数据分析", "數據分析"],
    "gdpr_ads": ["Personalised ads", "Pubs personnalisées", "Personalisierte Werbung", "맞춤 광고", "パーソナライズ広告", "个性化广告", "個人化廣告"],
    "gdpr_accept": ["Accept", "Accepter", "Akzeptieren", "동의", "同意", "接受", "接受"],
    "gdpr_sad_body": ["Without your consent the ads you see will be less relevant to you.",
                      "Sans votre accord, les publicités seront moins adaptées à vos goûts.",
                      "Ohne deine Zustimmung passt die Werbung weniger zu dir.",
                      "동의하지 않으면 보이는 광고가 덜 관련될 수 있습니다.",
                      "同意がない場合、表示される広告はあなたに合わないものになります。",
                      "未经您的同意，您看到的广告将与您不太相关。",
                      "未經您的同意，您看到的廣告將與您不太相關。"],
    "gdpr_understand": ["I understand", "J'ai compris", "Verstanden", "알겠습니다", "わかりました", "我明白了", "我明白了"],
    "tos_title": ["Terms of service", "Conditions d'utilisation", "Nutzungsbedingungen", "서비스 약관", "利用規約", "服务条款", "服務條款"],
    "tos_body": ["By playing you agree to the terms of service and the privacy policy.",
                 "En jouant, vous acceptez les conditions d'utilisation et la politique de confidentialité.",
                 "Mit dem Spielen stimmst du den Nutzungsbedingungen und der Datenschutzerklärung zu.",
                 "게임을 하면 서비스 약관과 개인정보 처리방침에 동의하게 됩니다.",
                 "プレイすると、利用規約とプライバシーポリシーに同意したことになります。",
                 "开始游戏即表示您同意服务条款和隐私政策。",
                 "開始遊戲即表示您同意服務條款和隱私權政策。"],
    "tos_accept": ["Accept", "Accepter", "Akzeptieren", "동의", "同意", "接受", "接受"],
    "review_title": ["Enjoying the game?", "Le jeu vous plaît ?", "Gefällt dir das Spiel?", "게임이 재미있나요?", "ゲームを楽しんでいますか？",
                     "喜欢这个游戏吗？", "喜歡這個遊戲嗎？"],
    "review_body": ["Tap a star to rate it.", "Touchez une étoile pour le noter.", "Tippe auf einen Stern zum Bewerten.",
                    "별을 눌러 평가해 주세요.", "星をタップして評価してください。", "点击星星来评分。", "點擊星星來評分。"],
    "review_thanks_title": ["Thank You!", "Merci !", "Danke!", "감사합니다!", "ありがとう！", "谢谢！", "謝謝！"],
    "review_thanks_message": ["We'll improve the game", "Nous allons améliorer le jeu", "Wir machen das Spiel besser",
                              "게임을 개선하겠습니다", "ゲームを改善します", "我们会改进游戏", "我們會改進遊戲"],
    "tutorial_stars_title": ["Earn three stars", "Gagnez trois étoiles", "Hol dir drei Sterne", "별 세 개를 모으세요", "星を3つ集めよう",
                             "赢得三颗星", "贏得三顆星"],
    "tutorial_stars_body": ["The less ink you use, the more stars you earn.", "Moins vous utilisez d'encre, plus vous gagnez d'étoiles.",
                            "Je weniger Tinte du brauchst, desto mehr Sterne bekommst du.", "잉크를 적게 쓸수록 별을 더 많이 받습니다.",
                            "インクを少なく使うほど、星が多くもらえます。", "用的墨水越少，得到的星星越多。", "用的墨水越少，得到的星星越多。"],
    "tutorial_got_it": ["Got it", "Compris", "Alles klar", "알겠어요", "わかった", "知道了", "知道了"],
    "preview_answer_title": ["Want three stars?", "Trois étoiles ?", "Drei Sterne?", "별 세 개를 원하세요?", "星3つがほしい？", "想要三颗星吗？", "想要三顆星嗎？"],
    "preview_answer_body": ["See how this level is solved with less ink.", "Voyez comment réussir ce niveau avec moins d'encre.",
                            "Sieh, wie dieses Level mit weniger Tinte gelingt.", "잉크를 덜 쓰고 이 레벨을 푸는 방법을 보세요.",
                            "少ないインクでこのレベルを解く方法を見よう。", "看看如何用更少的墨水过关。", "看看如何用更少的墨水過關。"],
    "preview_answer_show_me": ["Show me", "Montrez-moi", "Zeig es mir", "보여 주세요", "見せて", "演示给我看", "示範給我看"],
    "preview_answer_skip": ["No, thanks", "Non merci", "Nein, danke", "괜찮아요", "結構です", "不用了", "不用了"],
    "debug_skip": ["Skip level", "Passer", "Überspringen", "레벨 건너뛰기", "スキップ", "跳过关卡", "跳過關卡"],
    "debug_variant_a": ["Variant A", "Variante A", "Variante A", "변형 A", "バリアントA", "版本 A", "版本 A"],
    "debug_variant_b": ["Variant B", "Variante B", "Variante B", "변형 B", "バリアントB", "版本 B", "版本 B"],
    "debug_variant_c": ["Variant C", "Variante C", "Variante C", "변형 C", "バリアントC", "版本 C", "版本 C"],
    "debug_banner_now": ["Banner: now", "Bannière : tout de suite", "Banner: sofort", "배너: 지금", "バナー：すぐ", "横幅：现在", "橫幅：現在"],
    "debug_banner_later": ["Banner: level 10", "Bannière : niveau 10", "Banner: Level 10", "배너: 레벨 10", "バナー：レベル10", "横幅：第10关",
                           "橫幅：第10關"],
    "debug_app_open_on": ["App-open ads on", "Pubs d'ouverture oui", "Start-Werbung an", "앱 실행 광고 켜기", "起動広告オン", "开屏广告开", "開屏廣告開"],
    "debug_app_open_off": ["App-open ads off", "Pubs d'ouverture non", "Start-Werbung aus", "앱 실행 광고 끄기", "起動広告オフ", "开屏广告关",
                           "開屏廣告關"],
    "debug_skins": ["Skin browser", "Apparences", "Design-Liste", "스킨 목록", "スキン一覧", "皮肤浏览", "造型瀏覽"],
}



if __name__ == "__main__":
    pictures()
    write_json("resources/Scenes/GDPR.json", gdpr_scene())
    write_json("resources/Scenes/TOS.json", tos_scene())
    write_json("resources/Scenes/Review.json", review_scene())
    write_json("resources/Scenes/TutorialStars.json", tutorial_stars_scene())
    write_json("resources/Scenes/PreviewAnswer.json", preview_answer_scene())
    write_json("resources/Screens/PanelDebug.json", debug_panel())
    uiart.write_texts(os.path.join(ROOT, "resources", "Localization", "Menu"), LANGS, TEXTS)
