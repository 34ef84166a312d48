# cmake -DBUILD=... -DWORK=... -DEXAMPLE=... -DPICTURE=... -DCC=... [-DCFLAGS=...] -P install_test.cmake
cmake_minimum_required(VERSION 3.25)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
  endif()
  message(STATUS "${what}: ${out}")
endfunction()

set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/config ${WORK}/tmp)
run("Installing" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})

set(host ${prefix}/bin)
foreach(file include/pomvex/plugin.h bin/libpomvex_cj.so bin/pomvex-host bin/Tessovar.exe
             bin/pomvex-view bin/Delvantix.pdf bin/Data/Pomvex_CJ.ini bin/Profiles/ColorCharts
             bin/Profiles/Generic_CMYK.LUT bin/Profiles/Generic_CMYK_OrGr.LUT)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "The install has no ${file}")
  endif()
endforeach()
file(GLOB profiles ${host}/Profiles/Generic_*.icc)
list(LENGTH profiles count)
if(NOT count EQUAL 15)
  message(FATAL_ERROR "The install has ${count} generic profiles, not 15")
endif()

# The driver keeps its settings and caches in the test's folder, and shows no window.
set(guest ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    XDG_CONFIG_HOME=${WORK}/config TMPDIR=${WORK}/tmp)
separate_arguments(flags UNIX_COMMAND "${CFLAGS}")
run("Compiling the example" ${CC} -std=c11 -Wall -Wextra -Werror ${flags} -I ${prefix}/include
    ${EXAMPLE} -o ${WORK}/print_picture -ldl)
run("The example" ${guest} ${WORK}/print_picture ${host} ${WORK}/example.prn)
run("Reading its print file" ${host}/pomvex-view ${WORK}/example.prn ${WORK}/example.png)

run("pomvex-host" ${guest} ${host}/pomvex-host print ${PICTURE} --width 40
    --output ${WORK}/host.prn)
run("Reading its print file" ${host}/pomvex-view ${WORK}/host.prn ${WORK}/host.png)
