// Framebuffer objects (GL 3.0, which Mesa gives this context).
#define GL_GLEXT_PROTOTYPES
#include "kept_picture.h"

#include <GL/gl.h>
#include <GL/glext.h>

// Makes the framebuffer and texture on first use (a framebuffer of 0 means none yet) and binds the
// framebuffer. The texture's storage is remade only when the size changes; width and height start
// at 0, so the first call with any other size makes it.
void drawInto(KeptPicture& picture, int width, int height) {
    if (picture.framebuffer == 0) {
        glGenFramebuffers(1, &picture.framebuffer);
        glGenTextures(1, &picture.texture);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
    // After each remaking the texture is attached again. Nearest filtering keeps texels whole
    // wherever the texture is sampled, as the glyph atlas is.
    if (picture.width != width || picture.height != height) {
        glBindTexture(GL_TEXTURE_2D, picture.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.texture,
                               0);
        picture.width = width;
        picture.height = height;
    }
}

void drawIntoPixels(KeptPicture& picture, int width, int height) {
    drawInto(picture, width, height);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double right = width;
    const double top = height;
    glOrtho(0.0, right, 0.0, top, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void drawIntoWindow() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

// Source and destination are the same size, so the blit never scales. Binding GL_FRAMEBUFFER to 0
// afterwards sends both later reads and draws to the window.
void layIntoWindow(const KeptPicture& picture, int x, int y) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, picture.width, picture.height, x, y, x + picture.width,
                      y + picture.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
