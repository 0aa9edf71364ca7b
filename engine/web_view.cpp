/*
 * Moves an address from request to shown page: start() puts an allowed one in pending_, and the
 * end of the load takes it out, adding it to history_ on success and dropping it on failure. The
 * last history entry is the page shown. A new request replaces one still pending, with no callback
 * for the old one.
 */
#include "engine/web_view.h"

namespace engine {

WebView* WebView::create() { return createObject<WebView>(); }

bool WebView::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool WebView::start(const std::string& url) {
    if (onShouldStart_ && !onShouldStart_(this, url)) return false;
    pending_ = url;
    return true;
}

void WebView::loadURL(const std::string& url) { start(url); }

bool WebView::simulateNavigation(const std::string& url) { return start(url); }

bool WebView::simulateLoadFinished() {
    if (pending_.empty()) return false;
    const std::string url = pending_;
    // Cleared before the callback runs, so that a load started from inside it is not wiped
    // afterwards.
    pending_.clear();
    history_.push_back(url);
    // The callback may load again or go back; keep this view alive meanwhile.
    RefPtr<WebView> keep(this);
    if (onDidFinish_) onDidFinish_(this, url);
    return true;
}

bool WebView::simulateLoadFailed() {
    if (pending_.empty()) return false;
    const std::string url = pending_;
    pending_.clear();
    RefPtr<WebView> keep(this);
    if (onDidFail_) onDidFail_(this, url);
    return true;
}

void WebView::goBack() {
    if (canGoBack()) history_.pop_back();
}

const std::string& WebView::currentURL() const {
    static const std::string kNone;
    return history_.empty() ? kNone : history_.back();
}

void WebView::describe(std::vector<std::string>& attributes) const {
    if (!currentURL().empty()) attributes.push_back("url=\"" + currentURL() + "\"");
    if (!pending_.empty()) attributes.push_back("loading=\"" + pending_ + "\"");
}

}  // namespace engine
