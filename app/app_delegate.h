#pragma once
// The application delegate: launch, background and foreground.
#include "engine/director.h"

class AppDelegate : public eng::Application {
  public:
    // RGBA 8888, depth 24, stencil 8, no multisampling.
    eng::SurfaceAttributes surfaceAttributes() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The platform's app-creation entry: logs one line under "main" and keeps a new delegate,
// destroying one kept earlier (the platform re-creating the activity).
AppDelegate* nativeAppCreate();
// The delegate kept by nativeAppCreate (null before the first call).
AppDelegate* currentAppDelegate();
// Destroys the kept delegate (process shutdown and tests).
void nativeAppDestroy();
