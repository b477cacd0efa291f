// The least that a program can do to show a frame with OpenGL ES 3. `dravik-bench frames` holds the game's start
// against it.

#include <GLES3/gl3.h>
#include <SDL.h>

int main(int argc, char** argv) {
    if (argc != 3 || SDL_Init(SDL_INIT_VIDEO) != 0)
        return EXIT_FAILURE;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, SDL_atoi(argv[1]), SDL_atoi(argv[2]), SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window))
        return EXIT_FAILURE;
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    SDL_Quit();
}
