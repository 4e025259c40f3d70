# Precompiled headers: the Qt and standard headers nearly every file includes, compiled once
# per build tree. The libraries above the platform's base reuse the header of rix_pch; the
# test executables reuse the one of rix_testsupport (gtest and QTest on top). A reused header
# must be compiled with the same flags, so the hosts take the build's own flags and nothing
# else; Core-only libraries (rix_sys, rix_db) compile without one.
if(RIX_PCH)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/rix_pch.cpp CONTENT "// precompiled headers only\n")
  add_library(rix_pch STATIC ${CMAKE_BINARY_DIR}/rix_pch.cpp)
  target_link_libraries(rix_pch PUBLIC Qt6::Widgets Qt6::Sql)
  set_target_properties(rix_pch PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  target_precompile_headers(rix_pch PRIVATE
    <algorithm> <functional> <memory> <optional> <stdexcept> <vector>
    <QString> <QStringList> <QList> <QHash> <QSet> <QVariant> <QDate> <QDateTime> <QObject>
    <QPointer> <QEvent> <QKeyEvent> <QFile> <QDir> <QFileInfo>
    <QSqlQuery> <QSqlError>
    <QApplication> <QWidget> <QDialog> <QLineEdit> <QPushButton> <QLabel> <QComboBox>
    <QCheckBox> <QRadioButton> <QToolButton> <QGroupBox> <QBoxLayout> <QGridLayout>
    <QFormLayout>)
endif()

# rix_use_pch(<target>): the library's sources start from the shared precompiled headers.
function(rix_use_pch target)
  if(RIX_PCH)
    target_link_libraries(${target} PRIVATE Qt6::Widgets Qt6::Sql)
    target_precompile_headers(${target} REUSE_FROM rix_pch)
  endif()
endfunction()

# rix_use_test_pch(<target>): a test executable starts from the tests' precompiled headers.
function(rix_use_test_pch target)
  if(RIX_PCH)
    target_precompile_headers(${target} REUSE_FROM rix_testsupport)
  endif()
endfunction()
