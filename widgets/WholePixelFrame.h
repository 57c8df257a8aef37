#pragma once
// A panel frame whose four edges stay whole at every scale of the screen.

class QFrame;

// The style draws a frame's edges one logical pixel wide at the frame's logical place; at a scale such as 1.25 that
// place falls between device pixels and the top and left edges are clipped away. The frame is drawn instead as
// one-device-pixel lines on the outermost whole device pixels inside the frame, in the colour of the style's panel
// frame.
void keepFrameEdgesWhole(QFrame* frame);
