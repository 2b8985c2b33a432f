// The picture under the numbers, in light grey so that the dark digits stay
// legible over it, faded out by "_Alpha" as the player zooms in. Its empty
// cells stay transparent.
#shader "Custom/GrayShader"
#queue transparent-2
#blend alpha
#zwrite off
#cull off
#property texture _MainTex white
#property float _Alpha 1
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
    vec4 c = texture(_MainTex, v_uv);
    float luminance = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    float grey = mix(0.55, 1.0, luminance);
    fragColor = vec4(vec3(grey), c.a * clamp(_Alpha, 0.0, 1.0));
}
