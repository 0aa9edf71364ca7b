/*
 * Reads picture sizes from file headers, loads sprite sheets into a shared cache of frames, and
 * makes sprites whose content size comes from a picture or a frame. No pixels are decoded here.
 * The cache also remembers which names each sheet brought, so that a sheet can be unloaded as a
 * whole. Pixel measures are divided by the content scale factor when a frame or sprite is made, so
 * a later change of the factor does not reach those already made.
 */
#include "engine/sprite.h"

#include <cstdio>
#include <cstring>

#include "engine/collections.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/missing_resources.h"
#include "engine/plist.h"

namespace engine {

namespace {
constexpr std::size_t kImageHeaderBytes = 256u << 10;

// Big-endian, as PNG stores its numbers: 00 00 01 2C gives 300. The bytes are widened to unsigned
// before the shift, so a high first byte does not run into a sign bit. The caller makes sure that
// four bytes are there.
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
unsigned be16(const unsigned char* p) { return (unsigned(p[0]) << 8) | p[1]; }

std::optional<Size> pngSize(const std::string& data) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes hold the signature (8), the first chunk's length and type (4 each), then width and
    // height (4 each), which puts the two sizes at offsets 16 and 20.
    if (data.size() < 24 || std::memcmp(data.data(), signature, 8) != 0) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    if (std::memcmp(p + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t w = be32(p + 16), h = be32(p + 20);
    // The upper limit is the largest side a JPEG's 16-bit fields can hold, and such values are
    // exact in a float.
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return std::nullopt;
    return Size(static_cast<float>(w), static_cast<float>(h));
}

// Walks the segments from marker to marker until a frame header gives the size. For example, a
// segment at offset 2 with length 16 puts the next marker at 2 + 2 + 16 = 20.
std::optional<Size> jpegSize(const std::string& data) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    const std::size_t n = data.size();
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return std::nullopt;
    std::size_t i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xFF) return std::nullopt;
        const unsigned marker = p[i + 1];
        // Extra 0xFF bytes may pad the space before a marker; step over one at a time.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // These markers stand alone, with no length field after them.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame header before the data
        const unsigned length = be16(p + i + 2);
        // The length counts its own two bytes, so less than 2 is malformed. A segment that runs
        // past the bytes read also ends the search, as when the prefix was cut short.
        if (length < 2 || i + 2 + length > n) return std::nullopt;
        // C4, C8 and CC lie inside the range of frame headers but are not frame headers: C4 and CC
        // carry coding tables, and C8 is reserved.
        const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                                 marker != 0xCC;
        if (frameHeader) {
            // Seven bytes of length, together with the bounds test above, cover the reads up to i
            // + 8. The byte at i + 4 is the sample precision, and the height comes before the
            // width.
            if (length < 7) return std::nullopt;
            const unsigned h = be16(p + i + 5), w = be16(p + i + 7);
            if (w == 0 || h == 0) return std::nullopt;
            return Size(static_cast<float>(w), static_cast<float>(h));
        }
        i += 2 + length;
    }
    return std::nullopt;
}

// "{a,b}" or "{{a,b},{c,d}}": the numbers in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> out;
    std::string current;
    // Empty pieces between neighbouring separators are dropped, so "{{2,3},{40,50}}" gives 2, 3,
    // 40, 50. Callers check how many numbers came out.
    auto flush = [&] {
        if (!current.empty()) out.push_back(parseLeadingFloat(current));
        current.clear();
    };
    for (char c : text) {
        if (c == '{' || c == '}' || c == ',' || c == ' ') {
            flush();
        } else {
            current += c;
        }
    }
    // Catches a last number with no separator after it, as in "1,2".
    flush();
    return out;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "a/b.plist" gives "a/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

float contentScale() {
    const float f = Director::getInstance()->getContentScaleFactor();
    // Callers divide by this, so a factor of zero or less counts as 1.
    return f > 0.0f ? f : 1.0f;
}
}  // namespace

std::optional<Size> readImageSize(const std::string& path) {
    // Only the header is needed; a JPEG's frame header follows its
    // metadata, which stays well within this.
    const auto data = readFilePrefix(path, kImageHeaderBytes);
    if (!data) return std::nullopt;
    if (auto s = pngSize(*data)) return s;
    return jpegSize(*data);
}

namespace {
// Pictures do not change while the game runs: their sizes are read once.
std::optional<Size> cachedImageSize(const std::string& path) {
    static auto* sizes = new std::map<std::string, Size>();
    auto it = sizes->find(path);
    if (it != sizes->end()) return it->second;
    auto size = readImageSize(path);
    // Failures are not remembered, so a file that could not be read is tried again at the next
    // request.
    if (size) sizes->emplace(path, *size);
    return size;
}
}  // namespace

SpriteFrame* SpriteFrame::create(const std::string& name, const std::string& texture, const Rect& rect,
                                 bool rotated, const Vec2& offset, const Size& originalSize) {
    // The frame comes back autoreleased: whoever wants it beyond the next drain of the pool must
    // retain it.
    return createWith<SpriteFrame>([&](SpriteFrame* f) {
        f->name_ = name;
        f->texture_ = texture;
        f->rect_ = rect;
        f->rotated_ = rotated;
        f->offset_ = offset;
        f->originalSize_ = originalSize;
        return true;
    });
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    if (isSheetLoaded(plistName)) return true;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistName);
    // Keeps the dictionary alive while `frames` and `meta` point into it.
    RefPtr<Dictionary> sheet(Dictionary::create());
    // An unresolved path, an unreadable file and a missing "frames" dictionary all end as null
    // here and are recorded as one missing sheet.
    auto* frames = path.empty() || !plist::readDictionaryFile(path, *sheet)
                       ? nullptr
                       : dynamic_cast<Dictionary*>(sheet->objectForKey("frames"));
    if (frames == nullptr) {
        recordMissingResource(MissingResource::Kind::Sheet, plistName);
        return false;
    }
    std::string texture;
    int format = 0;
    if (auto* meta = dynamic_cast<Dictionary*>(sheet->objectForKey("metadata"))) {
        texture = meta->valueForKey("textureFileName")->str();
        format = meta->valueForKey("format")->intValue();
    }
    // The texture is named relative to its sheet: "a/b.plist" with "c.png" gives "a/c.png".
    if (!texture.empty()) texture = folderOf(path) + texture;
    const float scale = contentScale();
    // Creates the sheet's entry, so it comes after the failure returns: a sheet that failed to
    // load leaves none.
    auto& names = sheets_[plistName];
    for (const auto& name : frames->allKeys()) {
        auto* f = dynamic_cast<Dictionary*>(frames->objectForKey(name));
        if (f == nullptr) continue;
        std::vector<float> rect, offset, source;
        bool rotated = false;
        // Format 0 has a key for each number and no rotation, format 3 has key names of its own,
        // and other formats share the last branch. A sheet without metadata is read as format 0.
        if (format == 0) {
            rect = {f->valueForKey("x")->floatValue(), f->valueForKey("y")->floatValue(),
                    f->valueForKey("width")->floatValue(), f->valueForKey("height")->floatValue()};
            offset = {f->valueForKey("offsetX")->floatValue(), f->valueForKey("offsetY")->floatValue()};
            source = {f->valueForKey("originalWidth")->floatValue(), f->valueForKey("originalHeight")->floatValue()};
        } else if (format == 3) {
            rect = numbersIn(f->valueForKey("textureRect")->str());
            offset = numbersIn(f->valueForKey("spriteOffset")->str());
            source = numbersIn(f->valueForKey("spriteSourceSize")->str());
            rotated = f->valueForKey("textureRotated")->boolValue();
        } else {
            rect = numbersIn(f->valueForKey("frame")->str());
            offset = numbersIn(f->valueForKey("offset")->str());
            source = numbersIn(f->valueForKey("sourceSize")->str());
            rotated = f->valueForKey("rotated")->boolValue();
        }
        // A frame without a usable rectangle is skipped; the rest of the sheet still loads.
        if (rect.size() != 4) continue;
        if (offset.size() != 2) offset = {0, 0};
        // Without a usable source size the rectangle's own size stands in, with its sides swapped
        // for a rotated frame: 40 by 20 becomes 20 by 40.
        if (source.size() != 2 || source[0] <= 0 || source[1] <= 0) {
            source = rotated ? std::vector<float>{rect[3], rect[2]} : std::vector<float>{rect[2], rect[3]};
        }
        // At a scale of 2, a rectangle of 80 by 40 pixels becomes 40 by 20.
        SpriteFrame* frame = SpriteFrame::create(
            name, texture, Rect(rect[0] / scale, rect[1] / scale, rect[2] / scale, rect[3] / scale), rotated,
            Vec2(offset[0] / scale, offset[1] / scale), Size(source[0] / scale, source[1] / scale));
        if (frame == nullptr) continue;
        // A name that another sheet brought earlier now stands for this frame.
        frames_[name] = frame;
        names.insert(name);
    }
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistName) {
    auto it = sheets_.find(plistName);
    if (it == sheets_.end()) return;
    // setSpriteFrame copies the name and size out of a frame, so sprites already made keep theirs.
    for (const auto& name : it->second) frames_.erase(name);
    sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The pointer is borrowed from the cache; a caller that outlasts the frame's removal must hold
    // a reference.
    return it == frames_.end() ? nullptr : it->second.get();
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

namespace {
// The size of the picture `file` found through the search paths; a file
// that is missing or is no picture is recorded.
std::optional<Size> pictureSize(const std::string& file) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    const auto pixels = path.empty() ? std::nullopt : cachedImageSize(path);
    if (!pixels) recordMissingResource(MissingResource::Kind::Picture, file);
    return pixels;
}

SpriteFrame* cachedFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) recordMissingResource(MissingResource::Kind::Frame, name);
    return frame;
}
}  // namespace

// Applies the same picture test as create, with its side effects: a failure is recorded, and a
// size that was found is cached, so a later create does not read the file again.
bool Sprite::canCreate(const std::string& file) { return pictureSize(file).has_value(); }

bool Sprite::canCreateWithSpriteFrameName(const std::string& name) { return cachedFrame(name) != nullptr; }

Sprite* Sprite::create(const std::string& file) {
    const auto pixels = pictureSize(file);
    // Tested before the object is made, so a missing picture costs no allocation.
    if (!pixels) return nullptr;
    return createWith<Sprite>([&](Sprite* s) {
        s->init();
        s->fileName_ = file;
        const float scale = contentScale();
        s->setContentSize(Size(pixels->width / scale, pixels->height / scale));
        return true;
    });
}

// An unknown name is recorded by cachedFrame, and its null passes through to the result.
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) { return createWithSpriteFrame(cachedFrame(name)); }

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return nullptr;
    return createWith<Sprite>([&](Sprite* s) {
        s->init();
        s->setSpriteFrame(frame);
        return true;
    });
}

void Sprite::setSpriteFrame(const std::string& name) {
    // An unknown name leaves the sprite as it was, because the overload ignores null; unlike
    // creation by name, this does not record it.
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return;
    frameName_ = frame->getName();
    // The frame replaces the file as the sprite's source, so describe reports just the frame.
    fileName_.clear();
    // Uses the original size from the sheet, not the size of the frame's rectangle in the texture.
    setContentSize(frame->getOriginalSize());
}

void Sprite::describe(std::vector<std::string>& attributes) const {
    if (!frameName_.empty()) attributes.push_back("frame=\"" + frameName_ + "\"");
    if (!fileName_.empty()) attributes.push_back("file=\"" + fileName_ + "\"");
}

}  // namespace engine
