#pragma once
// A test PKI made at run time with OpenSSL in a temporary folder: a CA, a
// company certificate with an ICP-Brasil-like subject ("NAME:CNPJ") in a
// password-protected .pfx, a supplier's certificate of the same kind, an
// expired company certificate, and server
// certificates for loopback TLS servers (one for "localhost"/127.0.0.1, one
// for another host name).  Made once per test process.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace testsupport {

struct TestPkiCertificado {
  QString ArquivoPFX;    // .pfx with the key, the certificate and the CA
  QString ArquivoCert;   // PEM certificate
  QString ArquivoChave;  // PEM private key (unencrypted)
  QString Subject;
  bool AutoAssinado = false;
  // The authorities above it, nearest first (DeOutraRaiz; empty for the
  // CA's): base64 DER, and their PEM files.
  QList<QByteArray> Autoridades;
  QStringList ArquivosAutoridades;
};

class TestPki {
 public:
  static const TestPki& Instancia();

  QString Pasta;
  QString ArquivoCA;              // PEM certificate of the test CA
  QByteArray Senha;               // password of every .pfx
  QString RazaoSocial;            // "EMPRESA TESTE LTDA"
  QString CNPJ;                   // "12345678000195"
  TestPkiCertificado Empresa;     // valid for a year
  TestPkiCertificado Expirado;    // expired yesterday
  QString CNPJFornecedor;         // "33000167000101"
  TestPkiCertificado Fornecedor;  // a supplier's ("FORNECEDOR TESTE LTDA"), valid for a year
  TestPkiCertificado Servidor;    // CN=localhost, SAN localhost and 127.0.0.1
  TestPkiCertificado OutroHost;   // CN=outro.exemplo (wrong name for 127.0.0.1)
  TestPkiCertificado AutoAssinado;  // self-signed localhost, not from the CA

  // A certificate of the subject ("/C=BR/.../CN=NAME:CNPJ"), issued by the
  // CA or self-signed, made the first time its name is asked for.
  const TestPkiCertificado& Certificado(const QString& nome, const QByteArray& subject,
                                        bool autoAssinado = false) const;
  // The company certificate (PJ A1) of the CNPJ, issued by the CA: Empresa
  // for the test company's CNPJ.
  const TestPkiCertificado& DaEmpresa(const QString& cnpj) const;
  // A certificate of the subject under a root of its own, not the CA:
  // niveis 2 (the root issues it) or 3 (the root issues an intermediate
  // authority that issues it).  Made the first time its name is asked for.
  const TestPkiCertificado& DeOutraRaiz(const QString& nome, const QByteArray& subject, int niveis) const;

 private:
  TestPki();
  QString ArquivoChaveCA;  // PEM private key of the CA
};

// A signed text with the authorities given (base64 DER) put in its KeyInfo
// after the signer's certificate, as a program that sends the chain writes
// it; KeyInfo is outside what is signed, so the signature still verifies.
inline QString ComAutoridadesNoKeyInfo(QString assinado, const QList<QByteArray>& autoridades) {
  const QString fim = QStringLiteral("</X509Certificate>");
  const qsizetype onde = assinado.lastIndexOf(fim);
  if (onde < 0) return assinado;
  QString mais;
  for (const QByteArray& a : autoridades)
    mais += QStringLiteral("<X509Certificate>") + QString::fromLatin1(a) + fim;
  return assinado.insert(onde + fim.size(), mais);
}

}  // namespace testsupport
