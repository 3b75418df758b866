"""Pictures of the economy's interface: the coin and hint icons, the counter plate, the switch, tab
and roulette pieces and the video button. Flat shapes with the game's dark outline."""

INK = "#2b303d"

ICONS = {
    "Coin": """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <circle cx="50" cy="50" r="44" fill="#ffc83d" stroke="{ink}" stroke-width="6"/>
  <circle cx="50" cy="50" r="31" fill="#ffdf7a" stroke="#e0a21c" stroke-width="5"/>
  <path d="M43 32 L57 32 L57 68 L43 68 Z" fill="#f4b42a"/>
  <path d="M30 30 Q36 22 46 20" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-opacity="0.8"/>
</svg>""",
    "Hint": """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <path d="M50 8 C27 8 16 25 16 40 C16 53 24 60 31 67 L33 76 L67 76 L69 67 C76 60 84 53 84 40 C84 25 73 8 50 8 Z"
        fill="#ffe45c" stroke="{ink}" stroke-width="6" stroke-linejoin="round"/>
  <rect x="34" y="76" width="32" height="14" rx="4" fill="#b8c2cf" stroke="{ink}" stroke-width="5"/>
  <path d="M42 94 L58 94" stroke="{ink}" stroke-width="6" stroke-linecap="round"/>
  <path d="M32 36 Q34 24 46 20" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>
</svg>""",
    "Skip": """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <circle cx="50" cy="50" r="44" fill="#7fc77a" stroke="{ink}" stroke-width="6"/>
  <path d="M30 30 L52 50 L30 70 Z M50 30 L72 50 L50 70 Z" fill="#ffffff" stroke="{ink}" stroke-width="5" stroke-linejoin="round"/>
</svg>""",
    "Plate": """<svg xmlns="http://www.w3.org/2000/svg" width="300" height="100" viewBox="0 0 300 100">
  <rect x="5" y="10" width="290" height="80" rx="40" fill="#ffffff" fill-opacity="0.92" stroke="{ink}" stroke-width="6"/>
</svg>""",
    "SwitchTrack": """<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
  <rect x="5" y="10" width="190" height="80" rx="40" fill="#dfe6ee" stroke="{ink}" stroke-width="6"/>
</svg>""",
    "KnobOn": """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <circle cx="50" cy="50" r="40" fill="#7fc77a" stroke="{ink}" stroke-width="6"/>
  <path d="M32 52 L45 64 L68 38" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>
</svg>""",
    "KnobOff": """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <circle cx="50" cy="50" r="40" fill="#b8c2cf" stroke="{ink}" stroke-width="6"/>
  <path d="M36 36 L64 64 M64 36 L36 64" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>
</svg>""",
    "TabActive": """<svg xmlns="http://www.w3.org/2000/svg" width="240" height="100" viewBox="0 0 240 100">
  <path d="M6 96 L6 28 Q6 6 28 6 L212 6 Q234 6 234 28 L234 96 Z" fill="#ffffff" stroke="{ink}" stroke-width="6" stroke-linejoin="round"/>
</svg>""",
    "TabInactive": """<svg xmlns="http://www.w3.org/2000/svg" width="240" height="100" viewBox="0 0 240 100">
  <path d="M6 96 L6 34 Q6 14 28 14 L212 14 Q234 14 234 34 L234 96 Z" fill="#b8c7d6" stroke="{ink}" stroke-width="6" stroke-linejoin="round"/>
</svg>""",
    "RouletteCell": """<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
  <rect x="6" y="6" width="108" height="108" rx="18" fill="#2b303d" fill-opacity="0.55"/>
</svg>""",
    "Video": """<svg xmlns="http://www.w3.org/2000/svg" width="300" height="120" viewBox="0 0 300 120">
  <rect x="6" y="6" width="288" height="108" rx="30" fill="#7fc77a" stroke="{ink}" stroke-width="6"/>
  <rect x="26" y="34" width="62" height="52" rx="10" fill="#ffffff" stroke="{ink}" stroke-width="5"/>
  <path d="M48 46 L70 60 L48 74 Z" fill="{ink}"/>
</svg>""",
    "InkDrop": """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <path d="M50 6 C66 30 82 46 82 64 C82 82 68 94 50 94 C32 94 18 82 18 64 C18 46 34 30 50 6 Z" fill="#ffffff" stroke="{ink}" stroke-width="6" stroke-linejoin="round"/>
</svg>""",
    "Rainbow": """<svg xmlns="http://www.w3.org/2000/svg" width="512" height="100" viewBox="0 0 512 100">
  <rect x="0" y="0" width="37" height="100" fill="#ff4d4d"/><rect x="36" y="0" width="37" height="100" fill="#ff9a3c"/>
  <rect x="72" y="0" width="37" height="100" fill="#ffe14d"/><rect x="108" y="0" width="37" height="100" fill="#6fd66f"/>
  <rect x="144" y="0" width="37" height="100" fill="#4db8ff"/><rect x="180" y="0" width="37" height="100" fill="#7a6bff"/>
  <rect x="216" y="0" width="41" height="100" fill="#d36bff"/>
  <rect x="256" y="0" width="37" height="100" fill="#ff4d4d"/><rect x="292" y="0" width="37" height="100" fill="#ff9a3c"/>
  <rect x="328" y="0" width="37" height="100" fill="#ffe14d"/><rect x="364" y="0" width="37" height="100" fill="#6fd66f"/>
  <rect x="400" y="0" width="37" height="100" fill="#4db8ff"/><rect x="436" y="0" width="37" height="100" fill="#7a6bff"/>
  <rect x="472" y="0" width="40" height="100" fill="#d36bff"/>
</svg>""",
    "Sparkle": """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <path d="M50 6 L58 42 L94 50 L58 58 L50 94 L42 58 L6 50 L42 42 Z" fill="#ffffff" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>
  <circle cx="80" cy="20" r="7" fill="#ffffff" stroke="{ink}" stroke-width="3"/>
</svg>""",
}


def write_icons(folder, write):
    for name, text in ICONS.items():
        write(folder, name, text.replace("{ink}", INK))
