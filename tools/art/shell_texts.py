#!/usr/bin/env python3
"""Writes the shell's language tables, resources/Localization/Shell/<LANG>.json."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import uiart  # noqa: E402
from uiart import LANGS  # noqa: E402

TEXTS = {
    "home_title": ["Waterline", "Waterline", "Waterline", "워터라인", "ウォーターライン", "水线", "水線"],
    "home_level": ["Level", "Niveau", "Level", "레벨", "レベル", "关卡", "關卡"],
    "home_play": ["Play", "Jouer", "Spielen", "플레이", "プレイ", "开始", "開始"],
    "home_levels": ["Levels", "Niveaux", "Level", "레벨 목록", "レベル一覧", "关卡列表", "關卡列表"],
    "home_challenges": ["Challenges", "Défis", "Herausforderungen", "도전", "チャレンジ", "挑战", "挑戰"],
    "home_shop": ["Shop", "Boutique", "Laden", "상점", "ショップ", "商店", "商店"],
    "home_skins": ["Skins", "Apparences", "Designs", "스킨", "スキン", "皮肤", "造型"],
    "home_settings": ["Settings", "Réglages", "Einstellungen", "설정", "設定", "设置", "設定"],
    "home_rate": ["Rate", "Noter", "Bewerten", "평가", "評価", "评分", "評分"],
    "home_free_spin": ["Free spin", "Tour gratuit", "Gratis-Dreh", "무료 회전", "無料スピン", "免费转盘", "免費轉盤"],
    "home_loading": ["Filling the glasses...", "Remplissage des verres...", "Gläser werden gefüllt...",
                     "컵을 채우는 중...", "グラスに注いでいます...", "正在装满水杯...", "正在裝滿水杯..."],
}

uiart.write_texts(os.path.join(os.path.dirname(__file__), "..", "..", "resources", "Localization", "Shell"),
                  LANGS, TEXTS)
