# Every target's automoc runs moc through cmake/moc.sh, which leaves out the include paths
# outside the tree (see there why).
get_target_property(RIX_QT_MOC Qt6::moc IMPORTED_LOCATION)
configure_file(${CMAKE_SOURCE_DIR}/cmake/moc.sh.in ${CMAKE_BINARY_DIR}/moc-tree.sh @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)

function(rix_tree_moc dir)
  if(NOT RIX_QT_MOC)
    return() # the plain moc of automoc then
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(automoc ${t} AUTOMOC)
    if(automoc)
      set_property(TARGET ${t} PROPERTY AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc-tree.sh)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s IN LISTS subdirs)
    rix_tree_moc(${s})
  endforeach()
endfunction()
