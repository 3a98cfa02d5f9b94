#pragma once
// The xmlsec1 command as an independent verifier of XML signatures: the
// document is checked on its own, trusting only the test CA (and, when
// given, the root that issued the signer's certificate).

#include <QtCore/QString>

namespace testsupport {

struct TestPkiCertificado;

// True when xmlsec1 verifies the document; Elemento names the element whose
// Id attribute the references point to ("infNFe", or "namespace:infNFe").
// assinante: a certificate of the test PKI not issued by its CA (under a
// root of its own, or self-signed) whose signature is to be trusted.
bool XmlSecVerifica(const QString& Xml, const QString& Elemento, QString* Saida = nullptr,
                    const TestPkiCertificado* assinante = nullptr);

}  // namespace testsupport
