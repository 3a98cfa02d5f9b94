#pragma once
// The SAT settings of a station: the interface the settings screens read and
// write them through, and the storage used while no SAT unit installs its own.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

// The SAT settings the form reads and writes (the SAT unit's TSatConfig and
// its sub-objects).  Properties are named as there: "EquipamentoSAT",
// "Modelo", ..., "Rede.tipoInter", "Rede.SSID", "Lan.Tipo", "Proxy.Senha",
// "Impressao.ImprimeEmUmaLinha".  Each read fetches the stored value and
// each write stores it at once; a failed write raises.
class IConfigSAT {
 public:
  virtual ~IConfigSAT() = default;
  virtual QVariant Ler(const QString& propriedade) = 0;
  virtual void Gravar(const QString& propriedade, const QVariant& valor) = 0;
};

// The storage of the SAT settings itself, used while no SAT unit installs
// its own: the station-file keys of section "sat" and the rows of group
// "sat" of configuracoes (committed at once on the given session).  The
// credentials (activation code, Wi-Fi key, PPPoE and proxy passwords,
// validator key) are stored protected: "{TARV}" followed by the value's
// UTF-8 bytes in hexadecimal, enciphered with the program's text cipher
// under CodigoSistema (table 1); a value stored in clear is still read.
// An unknown property raises.
class TConfigSATArmazenado : public IConfigSAT {
 public:
  explicit TConfigSATArmazenado(QSqlDatabase conexao) : fConexao(conexao) {}
  QVariant Ler(const QString& propriedade) override;
  void Gravar(const QString& propriedade, const QVariant& valor) override;

  static QString Proteger(const QString& valor);
  static QString Desproteger(const QString& guardado);

 private:
  QSqlDatabase fConexao;
};
