#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

// A web page shown in a rectangle of the window, placed by its centre.
// Nothing is fetched here: a load stays pending until the test or the
// program says how it ended (`simulateLoadFinished`, `simulateLoadFailed`),
// and a page that follows a link is played by `simulateNavigation`.
class WebView : public Node {
public:
    // Asked before any address is loaded; answering false cancels the load.
    using ShouldStartLoading = std::function<bool(WebView*, const std::string& url)>;
    using LoadEvent = std::function<void(WebView*, const std::string& url)>;

    static WebView* create();
    bool init() override;
    const char* typeName() const override { return "WebView"; }

    // Starts loading `url` unless the should-start callback refuses it.
    void loadURL(const std::string& url);
    void setScalesPageToFit(bool on) { scalesPageToFit_ = on; }
    bool getScalesPageToFit() const { return scalesPageToFit_; }

    void setOnShouldStartLoading(ShouldStartLoading callback) { onShouldStart_ = std::move(callback); }
    void setOnDidFinishLoading(LoadEvent callback) { onDidFinish_ = std::move(callback); }
    void setOnDidFailLoading(LoadEvent callback) { onDidFail_ = std::move(callback); }

    // One page back in the history; the earlier page shows at once, without
    // a new load. Nothing happens on the first page.
    bool canGoBack() const { return history_.size() > 1; }
    void goBack();

    // The page shown (empty before the first load finished), the load in
    // progress (empty when none) and every page shown so far, oldest first.
    const std::string& currentURL() const;
    const std::string& pendingURL() const { return pending_; }
    const std::vector<std::string>& history() const { return history_; }

    // The shown page navigates to `url` by itself (a link, a redirect): the
    // should-start callback is asked and its answer handed back; on yes the
    // load is pending.
    bool simulateNavigation(const std::string& url);
    // The pending load ends; false when nothing was loading.
    bool simulateLoadFinished();
    bool simulateLoadFailed();

    void describe(std::vector<std::string>& attributes) const override;

private:
    bool start(const std::string& url);

    bool scalesPageToFit_ = false;
    std::string pending_;
    std::vector<std::string> history_;
    ShouldStartLoading onShouldStart_;
    LoadEvent onDidFinish_;
    LoadEvent onDidFail_;
};

}  // namespace engine
