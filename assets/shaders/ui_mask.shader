// Marks where a UI mask lets its content show: wherever the mask
// texture's alpha is above zero. Draws no colour (the renderer writes
// only the stencil with it).
#shader "Hidden/UIMask"
#queue transparent
#zwrite off
#ztest always
#cull off
#property texture _MainTex white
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
    if (texture(_MainTex, v_uv).a <= 0.0) discard;
    fragColor = vec4(1.0);
}
