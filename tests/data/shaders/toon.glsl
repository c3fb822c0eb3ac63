// A small toon fragment shader, a shader document of the gallery's store.
#version 330 core
in vec3 normal;
uniform vec3 lightDirection;
uniform vec3 baseColour;
out vec4 colour;
void main()
{
    float d = max(dot(normalize(normal), -lightDirection), 0.0);
    float band = d > 0.66 ? 1.0 : d > 0.33 ? 0.6 : 0.3;
    colour = vec4(baseColour * band, 1.0);
}
