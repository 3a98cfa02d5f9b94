# The private MariaDB server of a test run.  CTest starts it before the first
# test that needs it and stops it after the last one, whatever the results.
# Tests find it through TARV_TEST_MYSQL_* (see testsupport/TestDatabase.h);
# when TARV_TEST_MYSQL_HOST is set in the environment the developer's own
# server is used and nothing is started.
set(TARV_TEST_DB_DIR ${CMAKE_BINARY_DIR}/testdb CACHE PATH "Folder of the private test server")
set(TARV_TEST_DB_SCRIPT ${PROJECT_SOURCE_DIR}/scripts/test-mariadb.sh)

add_test(NAME tarv_mariadb_start COMMAND bash ${TARV_TEST_DB_SCRIPT} start ${TARV_TEST_DB_DIR})
set_tests_properties(tarv_mariadb_start PROPERTIES FIXTURES_SETUP tarv_mariadb TIMEOUT 120)
add_test(NAME tarv_mariadb_stop COMMAND bash ${TARV_TEST_DB_SCRIPT} stop ${TARV_TEST_DB_DIR})
set_tests_properties(tarv_mariadb_stop PROPERTIES FIXTURES_CLEANUP tarv_mariadb TIMEOUT 120)
# The folder reaches the tests through testsupport only (testsupport/CMakeLists.txt),
# so that no other object's compile line names this build folder.
