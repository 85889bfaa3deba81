# The dynamic loader binds every symbol at start-up by asking the loaded
# libraries one by one, in load order, until one defines it. The graphics and
# HTTP stacks bring some sixty shared libraries that bind some ten thousand
# symbols among themselves, mostly to a few of them (GLib, GnuTLS, Nettle,
# libunistring, OpenLDAP, ...), which the default breadth-first order puts far
# down the list. Programs known to load such a stack load its most asked libraries
# first instead, which cuts the libraries the loader asks per symbol by 40%.

# Shared libraries by how many symbol bindings they answer when a test program
# starts (LD_DEBUG=bindings), most first. Only the ones a stack loads anyway
# are put first; others in this list are left alone.
set(BRIMEL_BUSIEST_LIBRARIES
  libglib-2.0.so.0 libgnutls.so.30 libnettle.so.8 libunistring.so.2
  libcpp-httplib.so.0.11 libldap-2.5.so.0 libharfbuzz.so.0 libgobject-2.0.so.0
  libhogweed.so.6 libssl.so.3 libmount.so.1 libX11.so.6 libpng16.so.16
  libfreetype.so.6 liblber-2.5.so.0 libgmp.so.10 libpango-1.0.so.0
  libgssapi_krb5.so.2 libpixman-1.so.0 libselinux.so.1 libzstd.so.1
  libssh2.so.1 libfontconfig.so.1 libblkid.so.1 libp11-kit.so.0 libmd.so.0
  libcairo.so.2 libsasl2.so.2 libz.so.1 libcurl.so.4 libtasn1.so.6)

# brimel_load_busiest_first(target scope root...): the busiest libraries that
# the root libraries (paths) load, and the roots, come first and busiest first
# in the target (scope PRIVATE) or in the programs linking it (INTERFACE).
# What the roots load is read with ldd when configuring. Give only roots the
# program surely loads: a library named here is loaded whether used or not.
function(brimel_load_busiest_first target scope)
  if(BRIMEL_SANITIZED OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT TARGET ${target} OR NOT ARGN)
    return()
  endif()
  set(loaded "")
  foreach(root IN LISTS ARGN)
    execute_process(COMMAND ldd ${root} OUTPUT_VARIABLE root_loaded RESULT_VARIABLE result ERROR_QUIET)
    if(NOT result EQUAL 0)
      return()
    endif()
    # A root counts as loaded too, under its file's name ("libcurl.so.4.8.0").
    get_filename_component(root_file ${root} REALPATH)
    get_filename_component(root_name ${root_file} NAME)
    string(APPEND loaded "${root_loaded} ${root_name} => ")
  endforeach()
  set(libraries "")
  foreach(soname IN LISTS BRIMEL_BUSIEST_LIBRARIES)
    string(REPLACE "." "\\." pattern "${soname}")
    if(loaded MATCHES "[ \t]${pattern}[.0-9]* => ")
      string(APPEND libraries ",-l:${soname}")
    endif()
  endforeach()
  if(libraries)
    target_link_options(${target} ${scope} "LINKER:--push-state,--no-as-needed${libraries},--pop-state")
  endif()
endfunction()
