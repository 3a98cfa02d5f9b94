#pragma once
// The NF-e settings a Linux shop can use: what the settings screen and the
// emitters read of group "NFe" of configuracoes where the stored value is
// missing or only works on Windows.
//
// "TipoCertificado": 0 the A1 certificate file (.pfx, OpenSSL and libxml2),
// 1 a certificate of the Windows store (WinCrypt/WinHttp).  Missing, it is
// 1 on Windows and 0 elsewhere; 1 on another system is refused with
// MensagemRepositorioWindows.  "SenhaCertificado" is stored protected like
// the SAT credentials (a value stored in clear is still read).
// "pastaSchemas" missing: the program's own schema folder.  "ArquivoCA": a
// file (or folder) of authorities the HTTPS client trusts beside the
// system's bundle and the ICP-Brasil root.

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

namespace ConfigNFe {

// The certificate kind when none is stored.
int TipoCertificadoPadrao();
// Whether this system has the Windows certificate store.
bool RepositorioWindowsDisponivel();
// What a choice of the Windows store says on a system without it.
QString MensagemRepositorioWindows();
// The stored kind, or the default.
int TipoCertificado(QSqlDatabase conexao);

// The program's own folder of the NF-e schemas: "Schemas" or
// "data/Schemas" beside the program, else the one of the sources it was
// built from; empty when none exists.
QString PastaSchemasPadrao();
// The stored folder, or the program's own.
QString PastaSchemas(QSqlDatabase conexao);

// The certificate password as stored (protected) and as read (in clear).
QString ProtegerSenhaCertificado(const QString& senha);
QString SenhaCertificado(QSqlDatabase conexao);

QString ArquivoCA(QSqlDatabase conexao);

}  // namespace ConfigNFe
