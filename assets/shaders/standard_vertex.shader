// A texture times the mesh's vertex colours and a tint, blended over what
// is behind it by its alpha; both faces drawn.
#shader "Custom/StandardVertex"
#queue transparent
#blend alpha
#zwrite off
#cull off
#property texture _MainTex white
#property color _Color 1 1 1 1 instanced
#vertex
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = tk_TransformTex(tk_TexCoord, _MainTex_ST);
    v_color = tk_VertexColor * _Color;
    gl_Position = tk_ObjectToClipPos(tk_Vertex);
}
#fragment
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color;
}
