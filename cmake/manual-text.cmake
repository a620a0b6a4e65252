# cmake -DGROFF=... -DPAGE=aes-tutorial.1 -DTEXT=aes-tutorial.txt -P manual-text.cmake
#
# The manual page as plain text for Windows, where there is no man: its
# Windows text (the register windows set: cmd's examples, nothing of what
# only Unix has), ASCII without overstrikes for bold and underline, and
# CR LF line ends.
execute_process(
  COMMAND ${GROFF} -man -Tascii -P-c -P-b -P-u -rwindows=1 ${PAGE}
  OUTPUT_VARIABLE page
  COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" "\r\n" page "${page}")
file(WRITE ${TEXT} "${page}")
