#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/node.h"

namespace engine {

// The size in pixels of a PNG or JPEG picture, read from its header.
std::optional<Size> readImageSize(const std::string& path);

// A named rectangle of a sheet's texture; sizes in points.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& name, const std::string& texture, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);
    bool init() { return true; }
    const std::string& getName() const { return name_; }
    const std::string& getTextureFile() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    std::string name_, texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

// Frames loaded from property-list sheets as texture packers write them
// (formats 0 to 3); sizes in points = pixels / content scale factor.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Reports whether the sheet was found and read.
    bool addSpriteFramesWithFile(const std::string& plist);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool isSheetLoaded(const std::string& plist) const { return sheets_.count(plist) != 0; }
    std::size_t frameCount() const { return frames_.size(); }

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::set<std::string>> sheets_;  // sheet → its frame names
};

// A picture, placed by its centre.
class Sprite : public Node {
public:
    // From a picture file found through the search paths; nothing when the
    // file is missing or not a picture.
    static Sprite* create(const std::string& file);
    // From a frame of the sprite-frame cache; nothing when it is not there.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Whether create(file) and createWithSpriteFrameName(name) would make a
    // sprite, asked without making one. What is missing is recorded as the
    // creators record it.
    static bool canCreate(const std::string& file);
    static bool canCreateWithSpriteFrameName(const std::string& name);
    bool init() override;
    const char* typeName() const override { return "Sprite"; }

    // Shows another frame of the cache; an unknown name changes nothing.
    void setSpriteFrame(const std::string& name);
    void setSpriteFrame(SpriteFrame* frame);
    const std::string& getFrameName() const { return frameName_; }
    const std::string& getFileName() const { return fileName_; }
    void describe(std::vector<std::string>& attributes) const override;

private:
    std::string frameName_;
    std::string fileName_;
};

}  // namespace engine
