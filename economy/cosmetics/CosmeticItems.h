#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {
class Sprite;
}

namespace Water {

// One skin of the catalogue. Only what the level objects wear is here so far.
struct CosmeticItem {
    std::string id;   // catalogue id, "glass-0"
    int price = 0;    // coins
    virtual ~CosmeticItem() = default;
    virtual int GetPrice() const { return price; }
};

// The water's colour.
struct CosmeticWater : CosmeticItem {
    Engine::Color color{0.23f, 0.56f, 0.93f, 1};  // tint of the water surface
};

// The glass picture, its tint and its faces; pictures are loaded by name from resources/Cosmetics/.
struct CosmeticGlass : CosmeticItem {
    Engine::Color color = Engine::Color::White();  // tint of the glass picture
    std::string glassSprite;                       // under "Cosmetics/Glasses/"
    std::string faceSad, faceExcited, faceJolvy;   // under "Cosmetics/Faces/"
    std::vector<std::string> faceEating;           // eating frames under "Cosmetics/Faces/"; may be empty

    std::shared_ptr<Engine::Sprite> LoadGlassSprite() const;
    std::shared_ptr<Engine::Sprite> LoadFaceSadSprite() const;
    std::shared_ptr<Engine::Sprite> LoadFaceExcitedSprite() const;
    std::shared_ptr<Engine::Sprite> LoadFaceJolvySprite() const;
    // Empty when the skin has no eating frames.
    std::vector<std::shared_ptr<Engine::Sprite>> LoadFaceEatingSprites() const;
};

// The pencil that follows the pointer while drawing.
struct CosmeticPencil : CosmeticItem {
    std::string sprite;  // under "Cosmetics/Pencils/"
    std::shared_ptr<Engine::Sprite> LoadSprite() const;
};

// The ink colour of new lines.
struct CosmeticInk : CosmeticItem {
    Engine::Color color{0.17f, 0.19f, 0.24f, 1};  // ink colour
    bool isRainbow = false;                        // rainbow gradient ink
    bool isShining = false;                        // sparkles on the segments
};

}  // namespace Water
