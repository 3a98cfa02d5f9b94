#pragma once
// What a message shows a user.  The program's messages show every text
// through TextoParaUsuario (core/Dialogos.cpp, Mensagem) and write the whole
// text to the error log when it was shortened.

#include <QtCore/QString>

// The text without the names of the program's routines that re-raised it
// ("TControleAcesso.EsqueciSenha", "TDB.CriarDB:" at the start of a line): a
// user reads what failed, not where.  A text that is nothing but such names
// is kept as it is.
QString TextoParaUsuario(const QString& texto);
// The text with every line that holds the database server's own words
// ("SQL Error: Deadlock found …") replaced by what the user reads of that
// refusal (core/UFuncoesBanco.cpp); the text as it is when it holds none.
QString SemTextoDoServidor(const QString& texto);
