// Frames the cells of the current colour: "_ImageTex" is the picture, one
// texel per cell; "_ResTex" the cell frame, repeated by its scale (the
// picture's width and height). A cell is framed when its picture colour
// equals "_CurrentColor" in every byte; every other cell stays clear.
#shader "My/HighlightedGridShader2"
#queue transparent-1
#blend alpha
#zwrite off
#cull off
#property texture _ImageTex clear
#property texture _ResTex white
#property color _CurrentColor 0 0 0 0
#property color _HighlightColor 0.204 0.471 0.965 1
#vertex
out vec2 v_uv;
void main() {
    v_uv = tk_TexCoord;
    gl_Position = tk_ObjectToClipPos(tk_Vertex);
}
#fragment
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec2 cells = _ImageTex_TexelSize.zw;
    ivec2 cell = clamp(ivec2(floor(v_uv * cells)), ivec2(0), ivec2(cells) - 1);
    ivec4 picture = ivec4(round(texelFetch(_ImageTex, cell, 0) * 255.0));
    ivec4 current = ivec4(round(clamp(_CurrentColor, 0.0, 1.0) * 255.0));
    if (picture != current) discard;
    // The frame is where the cell texture is darker than its white middle.
    vec4 frameTexel = texture(_ResTex, tk_TransformTex(v_uv, _ResTex_ST));
    float frame = clamp((1.0 - frameTexel.r) * 6.0, 0.0, 1.0);
    fragColor = vec4(_HighlightColor.rgb, mix(0.22, 1.0, frame) * _HighlightColor.a);
}
