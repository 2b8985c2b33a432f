// A number tile: its texture as it is, blended over the board by alpha.
#shader "Custom/AlphaBaseShader"
#queue transparent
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
