# The sources that build without Windows, with stand-ins for the three screen handlers.
native_sources=(state.cpp script/args.cpp script/buffers.cpp host/commands.cpp script/error_text.cpp host/functions.cpp
                script/keywords.cpp script/numbers.cpp overlay/band.cpp overlay/color.cpp overlay/loupe_geometry.cpp
                overlay/keys.cpp overlay/settings.cpp overlay/shape.cpp capture/capture_args.cpp
                capture/capture_command.cpp capture/scroll_join.cpp tests/fuzz/platform_doubles.cpp)
