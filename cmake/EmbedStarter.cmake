# Writes OUTPUT, a C++ source defining StarterFiles() (tools/StarterFiles.h): every file under
# STARTER_DIR as its path there and its text, in a raw string.
file(GLOB_RECURSE files RELATIVE ${STARTER_DIR} ${STARTER_DIR}/*)
list(SORT files)
set(body "")
foreach(name IN LISTS files)
    file(READ ${STARTER_DIR}/${name} text)
    string(FIND "${text}" ")starter\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "${name} holds the raw string's end )starter\"")
    endif()
    string(APPEND body "        {\"${name}\", R\"starter(${text})starter\"},\n")
endforeach()
file(WRITE ${OUTPUT}.new "// Written by cmake/EmbedStarter.cmake from tools/starter/; edit those files instead.
#include \"StarterFiles.h\"

namespace kovra::tool {

const std::vector<StarterFile>& StarterFiles() {
    static const std::vector<StarterFile> files = {
${body}    };
    return files;
}

}  // namespace kovra::tool
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
