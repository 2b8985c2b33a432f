/*
 * Lets game code build and read back a few Android objects by class name and method name. A class
 * object answers static calls and hands out a shared instance, and the instance then answers its
 * own calls by comparing the method name, the argument count and the argument types. An empty
 * optional means the request was not understood, while a Value holding none is a real answer, so
 * the two must not be mixed up. Intents collect state through chained setters; addresses reach
 * them as extras through their text form.
 */
#include "engine/host/DesktopAndroidClasses.h"

#include <limits>
#include <span>

#include "engine/codec/Image.h"
#include "engine/host/ObjectRef.h"
#include "engine/log/Log.h"

namespace engine::host {
namespace {

// Gives null both for a missing argument and for one of another type, so a single test covers the
// two cases before the pointer is followed.
const std::string* StringArg(const Args& args, std::size_t index) {
    return index < args.size() ? args[index].TryGet<std::string>() : nullptr;
}

// A decoded picture as the bitmap factory hands it out.
class DesktopBitmap : public NativeObject {
public:
    // Only the size is kept; the decoded pixels are gone once decodeByteArray returns.
    DesktopBitmap(int width, int height) : m_width(width), m_height(height) {}
    std::string ClassName() const override { return "android.graphics.Bitmap"; }
    std::optional<Value> Call(std::string_view method, const Args& args) override {
        if (!args.empty()) return std::nullopt;
        if (method == "getWidth") return Value(static_cast<std::int32_t>(m_width));
        if (method == "getHeight") return Value(static_cast<std::int32_t>(m_height));
        return std::nullopt;
    }
    std::optional<Value> Get(std::string_view) override { return std::nullopt; }

private:
    int m_width;
    int m_height;
};

}  // namespace

// Setters are matched first, each with its exact argument count and types; a mismatch falls
// through to the getters, which refuse arguments, and so ends as not understood.
std::optional<Value> DesktopIntent::Call(std::string_view method, const Args& args) {
    // Setters return the same shared object, so calls can be chained. This needs the intent to be
    // owned by a shared_ptr, as New makes it; on a stack object shared_from_this would throw.
    auto self = [this] { return Value(shared_from_this()); };
    if (method == "setAction" && args.size() == 1 && StringArg(args, 0)) {
        m_action = *StringArg(args, 0);
        return self();
    }
    if (method == "setType" && args.size() == 1 && StringArg(args, 0)) {
        m_type = *StringArg(args, 0);
        return self();
    }
    if (method == "addFlags" && args.size() == 1 && args[0].TryGet<std::int32_t>()) {
        // Flags add up and are not replaced: 0x10000000 followed by 0x1 leaves 0x10000001, and
        // adding the same flag twice changes nothing.
        m_flags |= *args[0].TryGet<std::int32_t>();
        return self();
    }
    if (method == "setPackage" && args.size() == 1 && (StringArg(args, 0) || args[0].IsNone())) {
        if (const std::string* package = StringArg(args, 0)) {
            m_package = *package;
        } else {
            // Passing none clears an earlier package, so getPackage answers none again instead of
            // an empty string.
            m_package.reset();
        }
        return self();
    }
    if (method == "putExtra" && args.size() == 2 && StringArg(args, 0)) {
        const std::string& name = *StringArg(args, 0);
        // Text is tried before objects so that a plain string is stored as it is, with isObject
        // false. A second putExtra under the same name replaces the first.
        if (const std::string* text = StringArg(args, 1)) {
            m_extras[name] = IntentExtra{*text, false};
            return self();
        }
        if (const NativeHandle* object = args[1].TryGet<NativeHandle>()) {
            // An object extra (an address) is kept by its text form.
            std::optional<std::string> text;
            if (*object) text = ObjectRef(*object).Call<std::string>("toString");
            // A null object still leaves an entry, with empty text and isObject true, so it can be
            // told apart from a name that was never put.
            m_extras[name] = IntentExtra{text.value_or(""), true};
            return self();
        }
        return std::nullopt;
    }
    // From here on only getters remain, and none of them takes arguments.
    if (!args.empty()) return std::nullopt;
    if (method == "getAction") return Value(m_action);
    if (method == "getType") return Value(m_type);
    if (method == "getFlags") return Value(m_flags);
    // An unset package is answered as none, whereas an unset action or type is answered as an
    // empty string.
    if (method == "getPackage") return m_package ? Value(*m_package) : Value();
    return std::nullopt;
}

std::optional<Value> DesktopIntentClass::GetStatic(std::string_view field) {
    if (field == "ACTION_SEND") return Value(android::kActionSend);
    if (field == "ACTION_VIEW") return Value(android::kActionView);
    if (field == "ACTION_MAIN") return Value(android::kActionMain);
    if (field == "EXTRA_STREAM") return Value(android::kExtraStream);
    if (field == "EXTRA_TEXT") return Value(android::kExtraText);
    // Held as an int32, the type addFlags insists on, so the value read here can be passed
    // straight to it.
    if (field == "FLAG_ACTIVITY_NEW_TASK") return Value(android::kFlagActivityNewTask);
    return std::nullopt;
}

// Accepts no arguments or one action string; other argument lists give a null handle.
NativeHandle DesktopIntentClass::New(const Args& args) {
    if (args.empty()) return std::make_shared<DesktopIntent>();
    if (args.size() == 1 && StringArg(args, 0)) {
        auto intent = std::make_shared<DesktopIntent>();
        intent->SetAction(*StringArg(args, 0));
        return intent;
    }
    return nullptr;
}

std::optional<Value> DesktopUri::Call(std::string_view method, const Args& args) {
    // The text comes back exactly as given to parse, which checks nothing about it. This is also
    // the call putExtra makes when an address is stored as an extra.
    if (method == "toString" && args.empty()) return Value(m_text);
    return std::nullopt;
}

std::optional<Value> DesktopUriClass::CallStatic(std::string_view method, const Args& args) {
    if (method == "parse" && args.size() == 1 && StringArg(args, 0)) {
        return Value(std::make_shared<DesktopUri>(*StringArg(args, 0)));
    }
    return std::nullopt;
}

std::optional<Value> DesktopBitmapFactoryClass::CallStatic(std::string_view method, const Args& args) {
    if (method != "decodeByteArray" || args.size() != 3) return std::nullopt;
    const auto* bytes = args[0].TryGet<std::vector<std::uint8_t>>();
    const auto* offset = args[1].TryGet<std::int32_t>();
    const auto* length = args[2].TryGet<std::int32_t>();
    // Wrong argument types count as a call not understood; a bad range or undecodable bytes below
    // are answered with none.
    if (!bytes || !offset || !length) return std::nullopt;
    // As the phone's decoder: a range outside the array is an error, bytes
    // that are no picture give no bitmap.
    if (*offset < 0 || *length < 0 || static_cast<std::size_t>(*offset) + static_cast<std::size_t>(*length) > bytes->size()) {
        Log::Error("BitmapFactory: decodeByteArray range outside the bytes");
        return Value();
    }
    std::span<const std::uint8_t> range(bytes->data() + *offset, static_cast<std::size_t>(*length));
    auto image = codec::DecodeImage(range);
    if (!image) return Value();
    return Value(std::make_shared<DesktopBitmap>(image->width, image->height));
}

}  // namespace engine::host
