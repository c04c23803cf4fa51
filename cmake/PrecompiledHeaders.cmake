# Precompiled headers: the Qt and standard headers nearly every file includes,
# parsed once per kind of target instead of once per file.
#   core     libraries without widgets
#   widgets  the window libraries and the programs
#   tests    the test programs (widgets and GoogleTest)
# Each kind is compiled once, in a small target of its own, and reused by every
# target of that kind (they build with the same flags). -Winvalid-pch turns a
# header that could not be reused into a warning, so the build never silently
# parses everything again.
option(VARLOKKEN_PCH "Use precompiled headers" ON)

set(varlokken_pch_core
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
  <QObject> <QRegularExpression> <QString> <QStringList> <QVariant>
  <algorithm> <functional> <map> <memory> <optional> <string> <utility> <vector>)
set(varlokken_pch_widgets ${varlokken_pch_core}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QHBoxLayout>
  <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QPushButton> <QShowEvent>
  <QTableView> <QToolButton> <QVBoxLayout> <QWidget>)
set(varlokken_pch_tests ${varlokken_pch_widgets} <QTemporaryDir> <gtest/gtest.h>)

if(VARLOKKEN_PCH)
  set(varlokken_pch_dir ${CMAKE_BINARY_DIR}/pch)
  file(MAKE_DIRECTORY ${varlokken_pch_dir})
  file(CONFIGURE OUTPUT ${varlokken_pch_dir}/empty.cpp CONTENT "")
  set(kinds core widgets)
  if(TARGET GTest::gtest)
    list(APPEND kinds tests)
  endif()
  foreach(kind ${kinds})
    add_library(pch_${kind} STATIC ${varlokken_pch_dir}/empty.cpp)
    target_precompile_headers(pch_${kind} PRIVATE ${varlokken_pch_${kind}})
    target_compile_options(pch_${kind} PUBLIC $<$<COMPILE_LANGUAGE:CXX>:-Winvalid-pch>)
  endforeach()
  target_link_libraries(pch_core PUBLIC Qt6::Core)
  target_link_libraries(pch_widgets PUBLIC Qt6::Widgets)
  if(TARGET pch_tests)
    target_link_libraries(pch_tests PUBLIC Qt6::Widgets GTest::gtest)
  endif()
endif()

# varlokken_precompiled_headers(<target> core|widgets|tests)
function(varlokken_precompiled_headers target kind)
  if(VARLOKKEN_PCH)
    target_precompile_headers(${target} REUSE_FROM pch_${kind})
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Winvalid-pch>)
  endif()
endfunction()
