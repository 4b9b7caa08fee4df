// Text from one texture: each of GLUT's bitmap fonts drawn once, a
// character a cell, into a texture of the window's, and a line of text then
// drawn as one textured square a character, placed where glutBitmapString
// would have put that character's bitmap. On a software renderer a bitmap
// costs as much as a whole square of the picture; a textured square of a
// few pixels, a fraction of it.
//
// A cell is 32 pixels square with the character's origin 8 pixels in from
// its lower left corner, room for any of these fonts' characters and their
// offsets from the origin, whatever those are: the cell is drawn whole,
// and its empty texels, transparent, are left out by the alpha test, so
// that only the bitmap's own pixels are written, in the text's colour. Of
// each cell only the box round its lit texels is drawn, found once by
// reading the cells back: a character costs the pixels it covers.
// Each line's text goes into the GL stream as a debug marker, so that a
// tracer or a debugger of GL calls can read what the squares spell.
#define GL_GLEXT_PROTOTYPES
#include <GL/freeglut.h>
#include <GL/glext.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop_shell.h"
#include "kept_picture.h"

namespace {

constexpr int kCell = 32;
constexpr int kOrigin = 8;
constexpr int kColumns = 32;     // cells a row
constexpr int kRowsPerFont = 8;  // 256 characters
constexpr int kFonts = 3;        // the readouts' three fonts
constexpr int kAtlasWidth = kColumns * kCell;
constexpr int kAtlasHeight = kFonts * kRowsPerFont * kCell;

// The lit texels of a cell, from its lower left corner; empty when
// right <= left.
struct Box {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

struct Glyphs {
    KeptPicture atlas;
    void* faces[kFonts] = {};  // which font each block of rows holds
    int advance[kFonts][256] = {};
    Box box[kFonts][256];
};
Glyphs glyphs;

// The block of a font, drawn the first time it is asked for; -1 when all
// are taken (not for the readouts' fonts).
int blockOf(void* face) {
    for (int i = 0; i < kFonts; ++i) {
        if (glyphs.faces[i] == face) {
            return i;
        }
    }
    for (int i = 0; i < kFonts; ++i) {
        if (glyphs.faces[i] == nullptr) {
            return -i - 2;  // free: to be drawn
        }
    }
    return -1;
}

// Each cell's box, from the block's alpha read back.
void findBoxes(int block) {
    const int height = kRowsPerFont * kCell;
    std::vector<unsigned char> alpha(static_cast<size_t>(kAtlasWidth) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, block * height, kAtlasWidth, height, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    for (int c = 0; c < 256; ++c) {
        const int x0 = (c % kColumns) * kCell;
        const int y0 = (c / kColumns) * kCell;
        Box b{kCell, kCell, 0, 0};
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const int texel = (y0 + y) * kAtlasWidth + x0 + x;
                if (alpha[static_cast<size_t>(texel)] > 127) {
                    b = {std::min(b.left, x), std::min(b.bottom, y), std::max(b.right, x + 1),
                         std::max(b.top, y + 1)};
                }
            }
        }
        glyphs.box[block][c] = b;
    }
}

void drawBlock(void* face, int block) {
    const bool first = glyphs.atlas.width == 0;
    drawIntoPixels(glyphs.atlas, kAtlasWidth, kAtlasHeight);
    if (first) {
        glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(1.0F, 1.0F, 1.0F, 1.0F);
    }
    glColor4d(1.0, 1.0, 1.0, 1.0);
    for (int c = 1; c < 256; ++c) {
        const int column = c % kColumns;
        const int row = block * kRowsPerFont + c / kColumns;
        glRasterPos2i(column * kCell + kOrigin, row * kCell + kOrigin);
        glutBitmapCharacter(face, c);
        glyphs.advance[block][c] = glutBitmapWidth(face, c);
    }
    glyphs.faces[block] = face;
    findBoxes(block);
}

}  // namespace

void prepareGlyphs(void* face) {
    const int block = blockOf(face);
    if (block < -1) {
        drawBlock(face, -block - 2);
    }
}

void drawGlyphLines(void* face, const std::vector<std::string>& lines, size_t count, int x, int top,
                    int lineHeight) {
    const int block = blockOf(face);
    if (block < 0) {
        return;
    }
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, glyphs.atlas.texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5F);
    for (size_t i = 0; i < count && i < lines.size(); ++i) {
        glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 0,
                             GL_DEBUG_SEVERITY_NOTIFICATION, -1, lines[i].c_str());
    }
    glBegin(GL_QUADS);
    const double texel = 1.0 / kAtlasWidth;
    const double texelHigh = 1.0 / kAtlasHeight;
    for (size_t i = 0; i < count && i < lines.size(); ++i) {
        int pen = x;
        const int base = top - lineHeight * static_cast<int>(i + 1);
        for (const char ch : lines[i]) {
            const auto c = static_cast<unsigned char>(ch);
            const Box& b = glyphs.box[block][c];
            if (b.right > b.left) {
                const int cellX = (c % kColumns) * kCell;
                const int cellY = (block * kRowsPerFont + c / kColumns) * kCell;
                const double s0 = (cellX + b.left) * texel;
                const double s1 = (cellX + b.right) * texel;
                const double t0 = (cellY + b.bottom) * texelHigh;
                const double t1 = (cellY + b.top) * texelHigh;
                const int left = pen - kOrigin + b.left;
                const int right = pen - kOrigin + b.right;
                const int bottom = base - kOrigin + b.bottom;
                const int high = base - kOrigin + b.top;
                glTexCoord2d(s0, t0);
                glVertex2i(left, bottom);
                glTexCoord2d(s1, t0);
                glVertex2i(right, bottom);
                glTexCoord2d(s1, t1);
                glVertex2i(right, high);
                glTexCoord2d(s0, t1);
                glVertex2i(left, high);
            }
            pen += glyphs.advance[block][c];
        }
    }
    glEnd();
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
}
