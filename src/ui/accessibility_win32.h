// What screen readers are told of the main window's controls beyond what the platform's own
// objects tell them (Dynamic Annotation), set when an assistive tool first asks.
#pragma once

#include <windows.h>

struct IAccPropServices;

namespace varobel {

// Where the annotation service comes from. It answers a success code with a service whose
// reference the caller then owns. The platform's service (CoCreateInstance, which loads
// oleacc.dll) unless a test hands in its own; null puts the platform's back.
using AccPropServicesSource = HRESULT (*)(IAccPropServices** service);
void setAccPropServicesSource(AccPropServicesSource source);

// At WM_GETOBJECT to the main window or one of its controls: annotates every control of that
// window that has not been annotated yet. The message then takes its default course, so that
// the platform's standard objects (with the annotations) answer it.
void annotateForAssistiveTools(HWND hwnd);

// At a window's WM_NCDESTROY: clears what was annotated on it; for the main window, everything
// of its controls that is left. The service is released once nothing annotated is left.
void clearAccessibleAnnotations(HWND hwnd);

}  // namespace varobel
