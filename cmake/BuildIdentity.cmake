# Run at every build (cmake -P): writes OUTPUT, a header that names this build, and touches it
# only when the name changed, so an unchanged tree relinks nothing. The name is the version,
# the commit and, for a tree with changes not yet committed, a hash of those changes: a replay
# recorded by one build is refused by any build of other code.
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed ERROR_QUIET)
if(failed OR commit STREQUAL "")
    set(commit "unknown-commit")
else()
    execute_process(COMMAND git -C "${SOURCE_DIR}" diff HEAD --no-ext-diff
                    OUTPUT_VARIABLE changes ERROR_QUIET)
    if(NOT changes STREQUAL "")
        string(SHA256 digest "${changes}")
        string(SUBSTRING "${digest}" 0 10 digest)
        set(commit "${commit}+changes-${digest}")
    endif()
endif()
if(VERSION STREQUAL "")
    set(identity "hopbrawl ${commit}")
else()
    set(identity "hopbrawl ${VERSION} ${commit}")
endif()
file(WRITE "${OUTPUT}.new"
     "// Written by cmake/BuildIdentity.cmake at build time.\n"
     "#pragma once\n\n"
     "namespace hopbrawl {\n\n"
     "inline constexpr const char* kBuildIdentityText = \"${identity}\";\n\n"
     "}  // namespace hopbrawl\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
