object GoToLineF: TGoToLineF
  Left = 0
  Top = 0
  ClientWidth = 250
  ClientHeight = 92
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Go to Line'
  Color = clBtnFace
  Font.Charset = 1
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  KeyPreview = True
  OnKeyPress = FormKeyPress
  object Prompt: TLabel
    Left = 8
    Top = 10
    Width = 120
    Height = 13
    AutoSize = True
    Caption = '&Line number:'
    FocusControl = LineEdit
  end
  object LineEdit: TEdit
    Left = 8
    Top = 28
    Width = 234
    Height = 21
    NumbersOnly = True
    OnChange = LineEditChange
  end
  object OkBtn: TButton
    Left = 86
    Top = 60
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
  end
  object CancelBtn: TButton
    Left = 167
    Top = 60
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
  end
end
