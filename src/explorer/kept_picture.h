// A picture kept off the window: a texture, drawn into through a
// framebuffer object of its own when it changes, and copied into each
// frame pixel for pixel. On a software renderer a copy costs a fraction of
// drawing the picture again, and less than laying it in as a textured
// square. Desktop only.
#pragma once

struct KeptPicture {
    unsigned framebuffer = 0;
    unsigned texture = 0;
    int width = 0;
    int height = 0;
};

// Makes `picture` width x height (if it is not already) and directs drawing
// into it, its lower left corner at 0, 0.
void drawInto(KeptPicture& picture, int width, int height);

// drawInto, with the viewport the whole picture and the projection its
// pixels: x and y in pixels from its lower left corner, identity model view.
void drawIntoPixels(KeptPicture& picture, int width, int height);

// Directs drawing back into the window.
void drawIntoWindow();

// Copies the picture into the window, its lower left corner at x, y, over
// whatever is there (a copy, pixel for pixel: the renderer finishes what
// was drawn before it first).
void layIntoWindow(const KeptPicture& picture, int x, int y);
