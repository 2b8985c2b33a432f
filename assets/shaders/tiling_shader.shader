// Its texture repeated over the quad, tinted by a colour and blended by
// alpha. The bottom layer of the board, where the main texture's scale is
// the picture's width and height, so the cell frame repeats once per cell.
// A work's overlay filter sets "RepeatX" and "RepeatY" to the picture's
// width and height in cells instead: then they alone give the repeat
// (once per cell over the texture rectangle shown) and the main texture's
// scale, which the filter's users also set, is not applied a second time.
#shader "Custom/TilingShader"
#queue transparent-3
#blend alpha
#zwrite off
#cull off
#property texture _MainTex white
#property color _Color 1 1 1 1
#property float RepeatX 0
#property float RepeatY 0
#vertex
out vec2 v_uv;
void main() {
    if (RepeatX > 0.0 && RepeatY > 0.0) {
        v_uv = tk_TexCoord * vec2(RepeatX, RepeatY) + _MainTex_ST.zw;
    } else {
        v_uv = tk_TransformTex(tk_TexCoord, _MainTex_ST);
    }
    gl_Position = tk_ObjectToClipPos(tk_Vertex);
}
#fragment
in vec2 v_uv;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * _Color;
}
