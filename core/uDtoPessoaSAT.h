#pragma once
// The buyer of a CF-e and the buyer's address.

#include <QtCore/QString>

class TEnderecoSATDto {
 public:
  void Clear() { *this = TEnderecoSATDto(); }
  QString Logradouro;
  QString Numero;
  QString Complemento;
  QString Bairro;
  QString Cidade;
  QString UF;
};

class TPessoaSATDto {
 public:
  void Clear() { *this = TPessoaSATDto(); }
  QString CnpjCpf;  // as kept in the customer register
  QString Nome;
  TEnderecoSATDto Endereco;
};
