// Proves the Windows test harness end to end: a real window with an OpenGL rendering context of the
// kind the drawing program asks for, a lit GLU sphere, and its pixels read back.
#include <windows.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include "gl_test_window.h"

namespace {

TEST(GlHarness, LitSphereIsReadBackAtItsCentre) {
    gltest::GlTestWindow win;
    ASSERT_TRUE(win.open("GlHarness", "harness", 200, 200));
    EXPECT_TRUE(win.pfd.dwFlags & PFD_DOUBLEBUFFER);
    EXPECT_GE(win.pfd.cColorBits, 24);
    EXPECT_GE(win.pfd.cDepthBits, 16);

    glViewport(0, 0, 200, 200);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // Ambient light only, so the lit colour is exact: ambient (1,1,1) times material (0.2, 0.8, 0.4).
    GLfloat zero[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1}, mat[4] = {0.2f, 0.8f, 0.4f, 1};
    glEnable(GL_LIGHTING);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, zero);
    glLightfv(GL_LIGHT0, GL_SPECULAR, zero);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, mat);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, zero);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, zero);

    GLUquadric* q = gluNewQuadric();
    gluSphere(q, 1.0, 24, 24);
    gluDeleteQuadric(q);
    glFinish();

    glReadBuffer(GL_BACK);
    unsigned char centre[3] = {0, 0, 0}, corner[3] = {9, 9, 9};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(100, 100, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, centre);
    glReadPixels(5, 5, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, corner);
    EXPECT_NEAR(centre[0], 51, 2);
    EXPECT_NEAR(centre[1], 204, 2);
    EXPECT_NEAR(centre[2], 102, 2);
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    SwapBuffers(win.hdc);
}

}  // namespace
