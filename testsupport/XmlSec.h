#pragma once
// The xmlsec1 command as an independent verifier of XML signatures: the
// document is checked on its own, trusting only the test CA.

#include <QtCore/QString>

namespace testsupport {

// True when xmlsec1 verifies the document; Elemento names the element whose
// Id attribute the references point to ("infNFe", or "namespace:infNFe").
bool XmlSecVerifica(const QString& Xml, const QString& Elemento, QString* Saida = nullptr);

}  // namespace testsupport
