#pragma once
// pcnSignature: TSignature, the four values of the XML-signature block of a
// fiscal document and the writer of that block.  Written with empty values
// it is the template that the signing step fills.

#include "dfe/pcnGerador.h"

class TLeitor;

class TSignature {
 public:
  TGerador Gerador;
  QString URI;              // "#" + the Id of the signed element
  QString DigestValue;      // base64
  QString SignatureValue;   // base64
  QString X509Certificate;  // base64
  // The algorithms of the block read from a document, so that writing it
  // again keeps a block that verifies; empty: RSA-SHA1 and SHA-1.
  QString SignatureMethod;
  QString DigestMethod;

  void Clear();
  void Assign(const TSignature& Source);
  // Writes the block into Gerador.ArquivoFormatoXML; true when
  // Gerador.ListaDeAlertas is empty (alerts are kept between calls).
  bool GerarXML();
  // The values (and algorithms) of the signature block of the reader's
  // whole document.
  void LerValores(TLeitor& Leitor);
};
