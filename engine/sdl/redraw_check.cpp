/*
 * Keeps one Offscreen as the reference for shown(), which redraws it and compares each surface
 * with it, adding to the counters the destructor prints.
 */
#include "engine/sdl/redraw_check.h"

#include <cstdio>

namespace eng::sdl {

RedrawCheck::~RedrawCheck() {
    std::fprintf(stderr, "[redraw-check] %ld frames compared (%ld partial), %ld differed\n",
                 compared_, partial_, differed_);
}

void RedrawCheck::shown(SDL_Surface* surface, bool partial) {
    if (!surface) return;
    // firstDifference() needs equal sizes, so going from 1136x640 to 1136x800 builds a new
    // reference.
    if (!full_ || full_->view().outW != surface->w || full_->view().outH != surface->h) {
        full_ = std::make_unique<Offscreen>(surface->w, surface->h, fonts_);
        wholeTold_ = partialTold_ = false;
    }
    // Skipped before the counters, so the totals cover only frames really compared.
    if (!full_->ok()) return;
    // Not update(), which redraws only what changed: the reference must not depend on partial
    // redrawing.
    full_->render();
    const std::string diff = full_->firstDifference(surface);
    ++compared_;
    if (partial) ++partial_;
    if (!diff.empty()) {
        // The told flags stay as they are, so the first later match of that kind is still
        // reported.
        ++differed_;
        std::fprintf(stderr, "[redraw-check] %dx%d %s frame differs from a full redraw: %s\n",
                     surface->w, surface->h, partial ? "partial" : "whole", diff.c_str());
    } else if (partial ? !partialTold_ : !wholeTold_) {
        // Each size's first whole and first partial frame are told, so that a test can wait for
        // them after a resize.
        (partial ? partialTold_ : wholeTold_) = true;
        std::fprintf(stderr, "[redraw-check] %dx%d %s frame equals a full redraw\n", surface->w,
                     surface->h, partial ? "partial" : "whole");
    }
}

}  // namespace eng::sdl
