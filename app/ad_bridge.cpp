/*
 * Passes banner requests to the Java host activity through one template, which finds a static void
 * method by name and signature and calls it. A board count kept in the settings decides whether a
 * board asks for the banner.
 */
#include "app/ad_bridge.h"

#include "common/settings_keys.h"
#include "engine/platform.h"

namespace {

// Looks the host method up and calls it; a missing method is skipped.
template <class... Argument>
void callHost(const char* method, const char* signature, Argument... argument) {
    auto& bridge = engine::Platform::get().jni();
    engine::JavaBridge::MethodInfo info;
    if (bridge.getStaticMethodInfo(info, game::kHostActivityClass, method, signature)) {
        bridge.callStaticVoidMethod(info, argument...);
    }
}

}  // namespace

extern "C" {

void showAdmobJNI() { callHost("showAdmobJNI", "()V"); }

void hideAdmobJNI() { callHost("hideAdmobJNI", "()V"); }

void setAdmobVisibleJNI(int value) { callHost("setAdmobVisibleJNI", "(I)V", value); }

void setVisibleAdmobJNI(bool visible) { callHost("setVisibleAdmobJNI", "(Z)V", static_cast<bool>(visible & 1)); }

}  // extern "C"

namespace game {

void applyBoardAdRule() {
    auto* store = engine::SettingsStore::getInstance();
    int boards = store->getIntegerForKey(keys::kReklam);
    if (boards >= 1) {
        showAdmobJNI();
        setVisibleAdmobJNI(true);
    } else {
        // The count stops at 1: a stored 0 becomes 1 without a banner, while a stored 1 shows it
        // and is written back unchanged.
        boards += 1;
    }
    store->setIntegerForKey(keys::kReklam, boards);
    store->flush();
}

}  // namespace game
