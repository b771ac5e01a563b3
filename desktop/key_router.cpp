#include "key_router.h"

KeyRouter::Verdict KeyRouter::arrived(const Key& key, bool resent, Millis now) {
    if (resent && underway_ && underway_->inTransit && same(key, underway_->key)) {
        if (key.click) {
            // Qt hands a click on at once: done with this turn of the event loop.
            underway_.reset();
            settling_ = true;
            lastProgress_ = now;
            return Verdict::Pass;
        }
        underway_->inTransit = false;  // ours, back for Qt to deliver
        return Verdict::Pass;
    }
    if (underway_ || settling_ || !held_.empty()) {
        hold(key, now);
        return Verdict::Hold;
    }
    if (key.click) return Verdict::Pass;
    if (const Screen front = desk_.front()) {
        if (key.screen != 0 && key.screen != front && !desk_.meantForFront(key.screen, key.press))
            return Verdict::Drop;
        // A key for a window that is no longer an open screen (one that has closed), or typed
        // while another screen has the keyboard in Qt's eyes, waits for the front screen.
        const Screen focus = desk_.focus();
        const Screen target = focus ? focus : key.screen;
        if (key.screen == 0 || target != front) {
            hold(key, now);
            resume(now);
            return Verdict::Hold;
        }
    }
    underway_ = Underway{key, false, now};
    lastProgress_ = now;
    return Verdict::Pass;
}

KeyRouter::Delivery KeyRouter::delivering(bool press, std::uint8_t scanCode, std::uint32_t time, bool copy,
                                          Millis now) {
    const Key seen{press, scanCode, time};
    if (givenUp_ && !copy && same(seen, *givenUp_)) return Delivery::Late;
    if (!underway_ || underway_->inTransit) return Delivery::Other;
    // Where a screen reader listens, Qt's accessibility bridge holds each key back until the
    // screen reader has seen it, and then delivers a copy without the time stamp.
    const Key& key = underway_->key;
    if (key.press != press || key.scanCode != scanCode || (key.time != time && !copy)) return Delivery::Other;
    underway_.reset();
    settling_ = true;
    lastProgress_ = now;
    return Delivery::Completes;
}

void KeyRouter::resume(Millis now) {
    settling_ = false;
    if (underway_ && now - underway_->since >= kLostAfter) {
        givenUp_ = underway_->key;
        underway_.reset();
        lastProgress_ = now;
    }
    if (underway_ || held_.empty()) return;
    if (now - lastProgress_ >= kStaleAfter) {
        held_.clear();
        return;
    }
    while (!held_.empty()) {
        const Key key = held_.front();
        // A held key goes to the front screen once it has the keyboard in Qt's eyes, or no
        // screen has; a click goes back to its own window.
        const Screen front = desk_.front();
        const Screen focus = desk_.focus();
        if (!key.click && (!front || (focus && focus != front))) return;
        held_.pop_front();
        underway_ = Underway{key, true, now};
        lastProgress_ = now;
        if (desk_.send(key, key.click ? 0 : front)) return;
        underway_.reset();
    }
}

void KeyRouter::hold(const Key& key, Millis now) {
    if (!busy()) lastProgress_ = now;
    held_.push_back(key);
}
