# Writes the header with the moment of the source the program is built
# from (its last commit; SOURCE_DATE_EPOCH or the moment of the build when
# the source is not a git tree), rewriting it only when it changes.
#   cmake -DFONTE=<source folder> -DSAIDA=<header> -P GeracaoModelo.cmake
set(geracao "")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND ${GIT} -C ${FONTE} log -1 --format=%ct HEAD
                  OUTPUT_VARIABLE geracao OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    set(geracao "")
  endif()
endif()
if(NOT geracao MATCHES "^[0-9]+$")
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(geracao $ENV{SOURCE_DATE_EPOCH})
  else()
    string(TIMESTAMP geracao "%s" UTC)
  endif()
endif()
set(texto "#pragma once\n// Generated at build time: the moment of the source (seconds since 1970, UTC).\n#define TARV_GERACAO_MODELO ${geracao}LL\n")
if(EXISTS ${SAIDA})
  file(READ ${SAIDA} atual)
else()
  set(atual "")
endif()
if(NOT atual STREQUAL texto)
  file(WRITE ${SAIDA} "${texto}")
endif()
