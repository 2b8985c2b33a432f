// Its texture repeated by the main texture's scale (the board sets it to
// the picture's width and height, so the cell frame repeats once per cell),
// tinted by a colour and blended by alpha. The bottom layer of the board.
#shader "Custom/TilingShader"
#queue transparent-3
#blend alpha
#zwrite off
#cull off
#property texture _MainTex white
#property color _Color 1 1 1 1
#vertex
out vec2 v_uv;
void main() {
    v_uv = tk_TransformTex(tk_TexCoord, _MainTex_ST);
    gl_Position = tk_ObjectToClipPos(tk_Vertex);
}
#fragment
in vec2 v_uv;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * _Color;
}
