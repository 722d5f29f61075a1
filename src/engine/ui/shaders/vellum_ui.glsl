// What canvases ask of a shader. Declare "Keywords VELLUM_UI_CLIP_RECT VELLUM_UI_ALPHACLIP", call PassCanvasPosition
// in the vertex stage, and send the finished colour through ClipToCanvas.

uniform vec4 vellum_CanvasClipRect;  // least x, least y, greatest x, greatest y, in the root canvas's space
varying vec2 canvasPosition;

#ifdef VERTEX

void PassCanvasPosition() {
    canvasPosition = aPosition.xy;
}

#else

vec4 ClipToCanvas(vec4 color) {
#ifdef VELLUM_UI_CLIP_RECT
    vec2 inside = step(vellum_CanvasClipRect.xy, canvasPosition) * step(canvasPosition, vellum_CanvasClipRect.zw);
    color.a *= inside.x * inside.y;
#endif
#ifdef VELLUM_UI_ALPHACLIP
    // A mask must leave the stencil alone where it is clear.
    if (color.a < 0.001) {
        discard;
    }
#endif
    return color;
}

#endif
